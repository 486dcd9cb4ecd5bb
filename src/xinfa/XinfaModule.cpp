/*
 * Registers the opener that puts a new inner-method screen on the running scene, and reports false
 * when there is no scene.
 */
#include "xinfa/XinfaModule.h"

#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "xinfa/XinfaMainLayer.h"

namespace vek {

void registerXinfaOpeners() {
    registerCheckedOpener("XinfaMainLayer", [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (!scene) return false;
        Ref<XinfaMainLayer> screen = XinfaMainLayer::create();
        screen->init();
        // Comes after init, which clears the flag; set earlier, defeat mode would be lost.
        if (a.boolean(3)) screen->setIsDefeatLayer(true);
        scene->addChild(screen, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
}

void registerXinfaModule() { registerModule("xinfa/XinfaMainLayer", [] { registerXinfaOpeners(); }); }

}  // namespace vek
