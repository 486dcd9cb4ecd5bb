#include "chong/ChongModule.h"

#include "chong/ChongWindow.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"

namespace vek {

void registerChongOpeners() {
    registerCheckedOpener("ChongWindow", [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (!scene) return false;
        Ref<ChongWindow> window = ChongWindow::create();
        if (a.boolean(3)) window->setLookVip(true);
        window->init();
        scene->addChild(window, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
}

void registerChongModule() { registerModule("chong/ChongWindow", [] { registerChongOpeners(); }); }

}  // namespace vek
