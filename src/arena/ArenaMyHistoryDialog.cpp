/*
 * Shows the rank block of the arena result kept in GlobalData and then clears that result.
 * Everything happens in init, so the result must already be stored when init runs.
 */
#include "arena/ArenaMyHistoryDialog.h"

#include "arena/FightResultRules.h"
#include "core/GlobalData.h"
#include "host/engine/Label.h"

namespace vek {

Ref<ArenaMyHistoryDialog> ArenaMyHistoryDialog::create() { return makeScreen<ArenaMyHistoryDialog>(); }

void ArenaMyHistoryDialog::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.handler("onSure", &ArenaMyHistoryDialog::onSure);
}

void ArenaMyHistoryDialog::init() {
    CCBReaderLoad(kLayout);
    GlobalData& cache = GlobalData::getInstance();
    const ArenaRankBlock rank = arenaRankBlockOf(cache.getArenaFightResult()["rank"]);
    const auto show = [this](const char* member, long long n) {
        if (Ref<Label> label = getNodeAs<Label>(member)) label->setString(std::to_string(n));
    };
    show("bestRank", rank.rank);
    show("curRank", rank.newMaxRank);
    // Widened before subtracting, so distant ranks cannot overflow an int. An old best of 120 and
    // a new one of 100 show 20.
    show("rankOffset", static_cast<long long>(rank.oldMaxRank) - rank.newMaxRank);
    show("money", rank.gold);
    cache.setArenaFightResult();
}

void ArenaMyHistoryDialog::onSure(const Args&) {
    // Removal may drop the last other reference, so this one keeps the dialog alive until the
    // handler returns.
    const Ref<Node> keep = refOf(this);
    removeFromParentAndCleanup(true);
}

}  // namespace vek
