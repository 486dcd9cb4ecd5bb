/*
 * Registers the opener that builds the friends window and adds it to the running scene, and that
 * returns false when no scene is running.
 */
#include "letter/LetterModule.h"

#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "hub/HubOpeners.h"
#include "letter/LetterLayer.h"

namespace vek {

void registerLetterOpeners() {
    registerCheckedOpener(hubopen::LetterLayer, [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (!scene) return false;
        Ref<LetterLayer> window = LetterLayer::create();
        window->init();
        // init has already opened the friends tab, so this switches away from it and the friends
        // page stays held.
        if (a.boolean(3)) window->loadVerifyLayer();
        scene->addChild(window, a.integer(1), a.integer(2, LetterLayer::kRootTag));
        return true;
    });
}

void registerLetterModule() { registerModule("letter/LetterLayer", [] { registerLetterOpeners(); }); }

}  // namespace vek
