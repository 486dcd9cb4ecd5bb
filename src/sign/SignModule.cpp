/*
 * Connects the sign-in window to the registries: the module's registration callback registers an
 * opener, which builds the window, runs its init and only then adds it to the running scene.
 */
#include "sign/SignModule.h"

#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "hub/HubOpeners.h"
#include "sign/SignLayer.h"

namespace vek {

void registerSignOpeners() {
    registerCheckedOpener(hubopen::SignLayer, [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        // With no running scene there is no parent for the window, so the opener reports false
        // before creating one.
        if (!scene) return false;
        Ref<SignLayer> window = SignLayer::create();
        window->init();
        scene->addChild(window, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
}

void registerSignModule() {
    registerModule("sign/SignLayer", [] { registerSignOpeners(); });
}

}  // namespace vek
