/*
 * Puts the dungeon screens behind keyed openers, so that callers pass plain arguments and need
 * none of the screen types. registerFubenModule only hands the module list a callback; the openers
 * are registered when registerFubenOpeners itself runs.
 */
#include "fuben/FubenModule.h"

#include "core/EntryPoints.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "fuben/FubenFightResult.h"
#include "fuben/FubenWLayer.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"

namespace vek {

void registerFubenOpeners() {
    registerCheckedOpener(entryopen::FubenWLayer, [](const Args& a) {
        // The scene is checked before anything is built, so a failed opening leaves no window
        // behind and returns false.
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (!scene) return false;
        Ref<FubenWLayer> window = FubenWLayer::create();
        // The stage data goes in before init, and the window joins the scene after both.
        window->setFubenData(a.integer(3), a.integer(4), a.integer(5), a.integer(6), a.integer(7), a.integer(8));
        window->init();
        scene->addChild(window, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
    registerOpener(entryopen::CloseFubenWindow, [](const Args&) {
        if (Ref<FubenWLayer> window = getFubenLayer()) window->onExit(Args());
    });
    registerCheckedOpener(entryopen::FubenFightResult, [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (!scene) return false;
        Ref<FubenFightResult> dialog = FubenFightResult::create();
        dialog->init(a.value(3));
        scene->addChild(dialog, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
}

void registerFubenModule() { registerModule("fuben/FubenWLayer", [] { registerFubenOpeners(); }); }

}  // namespace vek
