/*
 * Connects the faction activity screens to the rest of the program through functions stored in
 * shared registries. The two tab makers build a page and return it as a plain Node for the caller
 * to place, while the fight result opener adds its dialog to the running scene itself.
 */
#include "faction/FactionActivitiesModule.h"

#include "core/EntryPoints.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "faction/FactionActivityLayer.h"
#include "faction/FactionEventLayer.h"
#include "faction/FactionFightResult.h"
#include "faction/FactionMainLayer.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"

namespace vek {

void registerFactionActivitiesOpeners() {
    FactionPageMakers& makers = factionPageMakers();
    makers.activity = [](std::optional<int> level, std::optional<int> members, const ActivityHint& hint) {
        Ref<FactionActivityLayer> page = FactionActivityLayer::create();
        page->init(level, members);
        // Must follow init(), which makes the rows; before it there would be no row to light.
        page->setWarn(hint);
        return std::static_pointer_cast<Node>(page);
    };
    makers.event = [] {
        Ref<FactionEventLayer> page = FactionEventLayer::create();
        page->init();
        return std::static_pointer_cast<Node>(page);
    };
    registerCheckedOpener(entryopen::FactionFightResult, [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        // False tells the caller that nothing was opened.
        if (!scene) return false;
        Ref<FactionFightResult> dialog = FactionFightResult::create();
        dialog->init(a.value(3));
        scene->addChild(dialog, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
}

void registerFactionActivitiesModule() {
    registerModule("faction/FactionActivities", [] { registerFactionActivitiesOpeners(); });
}

}  // namespace vek
