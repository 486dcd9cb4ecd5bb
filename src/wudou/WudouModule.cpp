/*
 * Registers the openers through which other code reaches the contest screen and its shop by name.
 * Each builds its screen, runs init and attaches it, and returns false if there is nothing to
 * attach it to.
 */
#include "wudou/WudouModule.h"

#include "core/EntryPoints.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "wudou/WudouLayer.h"
#include "wudou/WudouShop.h"

namespace vek {

void registerWudouOpeners() {
    registerCheckedOpener(entryopen::WudouLayer, [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        // Tested before the screen is created, because init already sets the fight hold and sends
        // a request.
        if (!scene) return false;
        Ref<WudouLayer> contest = WudouLayer::create();
        contest->init();
        scene->addChild(contest, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
    // The contest screen's exchange button: the shop over the screen given at position 1.
    registerCheckedOpener("WudouShop", [](const Args& a) {
        const Ref<Node> parent = a.as<Node>(1);
        // A missing argument or one that is not a node builds no shop.
        if (!parent) return false;
        Ref<WudouShop> shop = WudouShop::create();
        shop->init();
        parent->addChild(shop);
        return true;
    });
}

void registerWudouModule() { registerModule("wudou/WudouLayer", [] { registerWudouOpeners(); }); }

}  // namespace vek
