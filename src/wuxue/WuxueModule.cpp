#include "wuxue/WuxueModule.h"

#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "wuxue/StudySkill.h"
#include "wuxue/WuxueLayer.h"

namespace vek {

void registerWuxueOpeners() {
    registerCheckedOpener("WuxueLayer", [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (!scene) return false;
        Ref<WuxueLayer> book = WuxueLayer::create();
        book->init();
        if (a.boolean(3)) book->setIsDefeatLayer(true);
        scene->addChild(book, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
    registerOpener("StudySkill", [](const Args& a) { StudySkill::create()->setSkillName(a.text(1)); });
}

void registerWuxueModule() { registerModule("wuxue/WuxueLayer", [] { registerWuxueOpeners(); }); }

}  // namespace vek
