/*
 * Registers the member pages and an opener that builds the faction window, initialises it and adds
 * it to the running scene; without a scene it reports false.
 */
#include "faction/FactionModule.h"

#include "core/ModuleList.h"
#include "core/Openers.h"
#include "faction/FactionApply.h"
#include "faction/FactionMainLayer.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "hub/HubOpeners.h"

namespace vek {

void registerFactionOpeners() {
    registerFactionMemberPages();
    registerCheckedOpener(hubopen::FactionMainLayer, [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (!scene) return false;
        Ref<FactionMainLayer> shell = FactionMainLayer::create();
        shell->init();
        // The tag defaults to 200, the one by which the members tab hides and shows this window
        // around a private chat.
        scene->addChild(shell, a.integer(1), a.integer(2, FactionMainLayer::kRootTag));
        return true;
    });
}

void registerFactionModule() { registerModule("faction/FactionMainLayer", [] { registerFactionOpeners(); }); }

}  // namespace vek
