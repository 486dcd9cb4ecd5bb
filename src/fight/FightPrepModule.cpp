/*
 * Registers an opener for each fight-preparation window, so that other code can open one by name.
 * Each opener creates its window, inits it with the arguments it needs and passes it to addTo,
 * which picks the parent from position 1. The window is therefore fully set up before it joins the
 * scene tree.
 */
#include "fight/FightPrepModule.h"

#include "core/ModuleList.h"
#include "core/Openers.h"
#include "fight/ArenaReadyFightLayer.h"
#include "fight/BronzeReadyFightLayer.h"
#include "fight/DefendKfLayer.h"
#include "fight/FightReadyMainLayer.h"
#include "fight/WudouAdjustLayer.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"

namespace vek {

namespace {

void addTo(const Args& args, const Ref<Node>& window) {
    Ref<Node> parent = args.as<Node>(1);
    if (!parent) parent = rt().get<Director>().getRunningScene();
    // With neither a parent nor a running scene the window is added nowhere.
    if (parent) parent->addChild(window);
}

}  // namespace

void registerFightPrepOpeners() {
    registerOpener("BronzeReadyFightLayer", [](const Args& a) {
        Ref<BronzeReadyFightLayer> window = BronzeReadyFightLayer::create();
        const int flag = a.integer(2);
        window->init(flag);
        // Positions 3 and 4 change meaning with the flag: two integers for flag 1, one text for 5
        // and 6. Other flags, such as 3, read nothing past position 2.
        if (flag == 1) window->setFubenArg(a.integer(3), a.integer(4));
        if (flag == 5 || flag == 6) window->setBaishanmenArg(a.text(3));
        addTo(a, window);
    });
    registerOpener("ArenaReadyFightLayer", [](const Args& a) {
        Ref<ArenaReadyFightLayer> window = ArenaReadyFightLayer::create();
        window->init(a.text(2));
        addTo(a, window);
    });
    registerOpener("DefendKfLayer", [](const Args& a) {
        Ref<DefendKfLayer> window = DefendKfLayer::create();
        window->init();
        addTo(a, window);
    });
    registerOpener("WudouAdjustLayer", [](const Args& a) {
        Ref<WudouAdjustLayer> window = WudouAdjustLayer::create();
        window->init();
        addTo(a, window);
    });
    registerOpener("FightReadyMainLayer", [](const Args& a) {
        Ref<FightReadyMainLayer> window = FightReadyMainLayer::create();
        window->init();
        addTo(a, window);
    });
}

void registerFightPrepModule() { registerModule("FightPrep", [] { registerFightPrepOpeners(); }); }

}  // namespace vek
