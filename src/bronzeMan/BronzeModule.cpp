/*
 * Registers the opener that puts a new trial screen on the running scene. It returns false when no
 * scene is running and true once the screen is added; the first argument is the z-order and the
 * second an optional tag.
 */
#include "bronzeMan/BronzeModule.h"

#include "bronzeMan/BronzeMainLayer.h"
#include "core/EntryPoints.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"

namespace vek {

void registerBronzeOpeners() {
    registerCheckedOpener(entryopen::BronzeMainLayer, [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (!scene) return false;
        Ref<BronzeMainLayer> trial = BronzeMainLayer::create();
        trial->init();
        scene->addChild(trial, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
}

void registerBronzeModule() { registerModule("bronzeMan/BronzeMainLayer", [] { registerBronzeOpeners(); }); }

}  // namespace vek
