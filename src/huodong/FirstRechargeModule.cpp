/*
 * Registers an opener that creates the first-recharge window, initialises it and adds it to the
 * running scene with the caller's z-order and tag.
 */
#include "huodong/FirstRechargeModule.h"

#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "huodong/FirstRechargeWin.h"
#include "hub/HubOpeners.h"

namespace vek {

void registerFirstRechargeOpeners() {
    registerCheckedOpener(hubopen::FirstRechargeWin, [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        // With no running scene there is no parent for the window, so the opener returns false
        // before creating one.
        if (!scene) return false;
        Ref<FirstRechargeWin> window = FirstRechargeWin::create();
        window->init();
        scene->addChild(window, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
}

void registerFirstRechargeModule() {
    registerModule("huodong/FirstRechargeWin", [] { registerFirstRechargeOpeners(); });
}

}  // namespace vek
