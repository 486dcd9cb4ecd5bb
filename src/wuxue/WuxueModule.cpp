/*
 * Registers the named openers that bring up the martial-arts book, its detail window and that
 * window's pop-ups, so a caller needs only a name and arguments counted from 1. The checked
 * openers return false when the parent they need is gone and true once their screen is attached.
 * registerWuxueModule enters registerWuxueOpeners in the module list; that registers the book and,
 * through registerWuxueInfoOpeners, the detail window and its child screens.
 */
#include "wuxue/WuxueModule.h"

#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "wuxue/CanWuModule.h"
#include "wuxue/JuezCell.h"
#include "wuxue/KJSJLayer.h"
#include "wuxue/KongfuCell.h"
#include "wuxue/StudySkill.h"
#include "wuxue/WuxueInfo.h"
#include "wuxue/WuxueLayer.h"
#include "wuxue/WuxueTupuLayer.h"

namespace vek {

void registerWuxueInfoOpeners() {
    // (book, learned row or none, art id, tier, level, grade, ultimate view, the ultimate row's
    // learned entry or null, condition text)
    registerCheckedOpener("WuxueInfo", [](const Args& a) {
        Ref<WuxueLayer> book = a.as<WuxueLayer>(1);
        // A book without a parent has left the screen, so a late call must not build a window on
        // it.
        if (!book || !book->getParent()) return false;
        Ref<WuxueInfo> window = WuxueInfo::create();
        // The row becomes the user object before init runs, so init can already find it there.
        if (Ref<KongfuCell> row = a.as<KongfuCell>(2)) window->setUserObject(row);
        window->init(a.integer(3), a.integer(4), a.integer(5), a.integer(6), a.boolean(7));
        window->setJuezMenu(book->jueMenu);
        // Only an object counts as a learned ultimate entry. With null the condition text is
        // skipped too, even if the caller passed one.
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
    registerWuxueInfoChildOpeners();
}

void registerWuxueInfoChildOpeners() {
    // (window, art id, level, tier, grade)
    registerCheckedOpener("WuxueTupuLayer", [](const Args& a) {
        Ref<WuxueInfo> window = a.as<WuxueInfo>(1);
        if (!window) return false;
        Ref<WuxueTupuLayer> preview = WuxueTupuLayer::create();
        window->addChild(preview, WuxueInfo::kChildZOrder);
        preview->init(a.integer(2), a.integer(3), a.integer(4), a.integer(5));
        return true;
    });
    // (window, art id, grade, count, tier)
    registerCheckedOpener("WuxueShenjieLayer", [](const Args& a) {
        Ref<WuxueInfo> window = a.as<WuxueInfo>(1);
        if (!window) return false;
        Ref<WuxueShenjieLayer> result = WuxueShenjieLayer::create();
        // WuxueShenjieLayer::init uses nothing of the window, so it can run before the add.
        result->init(a.integer(2), a.integer(3), a.integer(4), a.integer(5));
        window->addChild(result, WuxueInfo::kChildZOrder);
        return true;
    });
    // (window, art id, tier, the four levels, learned row or none, slide-in)
    registerCheckedOpener("KJSJLayer", [](const Args& a) {
        Ref<WuxueInfo> window = a.as<WuxueInfo>(1);
        const Ref<Node> slot = window ? window->getNode("kjNd") : nullptr;
        const bool slideIn = a.boolean(6);
        // The slot matters only to the slide-in form: without "kjNd" that form is refused before a
        // panel is built, while the centred form still opens.
        if (!window || (slideIn && !slot)) return false;
        std::array<int, 4> levels{};
        for (size_t k = 0; k < levels.size(); ++k) levels[k] = a.value(4)[k].asInt();
        Ref<KJSJLayer> panel = KJSJLayer::create();
        panel->initLayer(a.integer(2), a.integer(3), levels, window);
        panel->setUserObject(a.as<KongfuCell>(5));
        // Slid in, the panel hangs from the slot at z-order -1, below any sibling at 0 or above.
        // Otherwise it goes on the window itself at a fixed place, at z-order 100.
        if (slideIn) {
            slot->addChild(panel, -1, 1);
        } else {
            panel->setAnchorPoint({0.5, 0.5});
            panel->setPosition(250, 35);
            window->addChild(panel, 100);
        }
        return true;
    });
}

void registerWuxueOpeners() {
    registerCheckedOpener("WuxueLayer", [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (!scene) return false;
        Ref<WuxueLayer> book = WuxueLayer::create();
        book->init();
        // Defeat mode is switched on after init but before the book enters the scene; leaving out
        // the third argument gives the ordinary book.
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
