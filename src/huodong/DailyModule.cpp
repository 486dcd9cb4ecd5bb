/*
 * Registers an opener that builds the daily window and adds it to the running scene. The module
 * entry wraps that registration, so the opener exists once the entry's function has run.
 */
#include "huodong/DailyModule.h"

#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "huodong/DailyActivity.h"
#include "hub/HubOpeners.h"

namespace vek {

void registerDailyOpeners() {
    registerCheckedOpener(hubopen::DailyActivity, [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        // Reports failure before a window is made or its request sent.
        if (!scene) return false;
        Ref<DailyActivity> window = DailyActivity::create();
        window->init();
        scene->addChild(window, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
}

void registerDailyModule() {
    registerModule("huodong/DailyActivity", [] { registerDailyOpeners(); });
}

}  // namespace vek
