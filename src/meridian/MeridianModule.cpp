/*
 * Registers the module callback that prepares the meridian window: it loads the position names
 * first and the opener second, so a window opened by that opener finds its names in place.
 */
#include "meridian/MeridianModule.h"

#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "meridian/JmWindow.h"
#include "meridian/MeridianShared.h"

namespace vek {

void registerMeridianOpeners() {
    registerCheckedOpener("JmWindow", [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        // A window needs a scene as its parent, so the opener reports false before it creates
        // anything.
        if (!scene) return false;
        Ref<JmWindow> window = JmWindow::create();
        window->init(a.integer(3));
        if (a.boolean(4)) window->setIsDefeatLayer(true);
        scene->addChild(window, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
}

void registerMeridianModule() {
    registerModule("meridian/JmWindow", [] {
        loadPositionNames();
        registerMeridianOpeners();
    });
}

}  // namespace vek
