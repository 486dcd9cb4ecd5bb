#include "wudou/WudouModule.h"

#include "core/EntryPoints.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "wudou/WudouLayer.h"

namespace vek {

void registerWudouOpeners() {
    registerCheckedOpener(entryopen::WudouLayer, [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (!scene) return false;
        Ref<WudouLayer> contest = WudouLayer::create();
        contest->init();
        scene->addChild(contest, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
}

void registerWudouModule() { registerModule("wudou/WudouLayer", [] { registerWudouOpeners(); }); }

}  // namespace vek
