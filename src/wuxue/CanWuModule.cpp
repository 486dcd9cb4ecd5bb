/*
 * Registers two named openers that each build a screen, run its init and add it to the scene
 * running at call time. An opener returns false, creating nothing, when no scene is running.
 * Arguments are positional from 1: z-order, then tag.
 */
#include "wuxue/CanWuModule.h"

#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "wuxue/CanWuLayer.h"
#include "wuxue/ZhiYeLayer.h"

namespace vek {

void registerCanWuOpeners() {
    registerCheckedOpener("CanWuLayer", [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (!scene) return false;
        Ref<CanWuLayer> screen = CanWuLayer::create();
        screen->init();
        // Argument 3 is the defeat flag; it is applied after init and before the screen joins the
        // scene.
        if (a.boolean(3)) screen->setIsDefeatLayer(true);
        scene->addChild(screen, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
    registerCheckedOpener("ZhiYeLayer", [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (!scene) return false;
        Ref<ZhiYeLayer> window = ZhiYeLayer::create();
        window->init();
        scene->addChild(window, a.integer(1, ZhiYeLayer::kZOrder), a.integer(2, ZhiYeLayer::kTag));
        return true;
    });
}

}  // namespace vek
