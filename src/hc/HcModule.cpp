#include "hc/HcModule.h"

#include "core/ModuleList.h"
#include "core/Openers.h"
#include "hc/HcWindow.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"

namespace vek {

void registerHcOpeners() {
    registerCheckedOpener("HcWindow", [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (!scene) return false;
        Ref<HcWindow> window = HcWindow::create();
        window->initLayer();
        scene->addChild(window, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
}

void registerHcModule() { registerModule("hc/HcWindow", [] { registerHcOpeners(); }); }

}  // namespace vek
