#include "wuxue/WuxueModule.h"

#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "wuxue/CanWuModule.h"
#include "wuxue/JuezCell.h"
#include "wuxue/KongfuCell.h"
#include "wuxue/StudySkill.h"
#include "wuxue/WuxueInfo.h"
#include "wuxue/WuxueLayer.h"

namespace vek {

void registerWuxueInfoOpeners() {
    // (book, learned row or none, art id, tier, level, grade, ultimate view, the ultimate row's
    // learned entry or null, condition text)
    registerCheckedOpener("WuxueInfo", [](const Args& a) {
        Ref<WuxueLayer> book = a.as<WuxueLayer>(1);
        if (!book || !book->getParent()) return false;
        Ref<WuxueInfo> window = WuxueInfo::create();
        if (Ref<KongfuCell> row = a.as<KongfuCell>(2)) window->setUserObject(row);
        window->init(a.integer(3), a.integer(4), a.integer(5), a.integer(6), a.boolean(7));
        window->setJuezMenu(book->jueMenu);
        if (const ValueRef entry = a.value(8); entry.isObject()) {
            window->setJuezInfo(SkillBase::fromJson(entry));
            window->setCondition(a.text(9));
        }
        book->addChild(window);
        return true;
    });
    registerOpener("WuxueInfo.updateJieData", [](const Args&) {
        if (Ref<WuxueInfo> window = getWuxueInfo()) window->updateJieData();
    });
}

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
    registerWuxueInfoOpeners();
    registerCanWuOpeners();
    registerOpener("StudySkill", [](const Args& a) { StudySkill::create()->setSkillName(a.text(1)); });
}

void registerWuxueModule() { registerModule("wuxue/WuxueLayer", [] { registerWuxueOpeners(); }); }

}  // namespace vek
