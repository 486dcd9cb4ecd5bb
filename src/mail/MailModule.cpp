/*
 * Registers the opener that creates the mail window, initialises it and only then adds it to the
 * running scene.
 */
#include "mail/MailModule.h"

#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "hub/HubOpeners.h"
#include "mail/MailMainLayer.h"

namespace vek {

void registerMailOpeners() {
    registerCheckedOpener(hubopen::MailMainLayer, [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        // Without a running scene the opener answers false and no window is built, so no list
        // request goes out.
        if (!scene) return false;
        Ref<MailMainLayer> window = MailMainLayer::create();
        window->init();
        scene->addChild(window, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
}

void registerMailModule() { registerModule("mail/MailMainLayer", [] { registerMailOpeners(); }); }

}  // namespace vek
