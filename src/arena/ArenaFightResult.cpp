/*
 * Turns a fight record into a summary and a rank block, caches both when the rank block reports a
 * change, then shows the summary either way.
 */
#include "arena/ArenaFightResult.h"

#include "core/GlobalData.h"

namespace vek {

Ref<ArenaFightResult> ArenaFightResult::create() { return makeScreen<ArenaFightResult>(); }

void ArenaFightResult::init(ValueRef record) {
    const FightResultSummary summary = fightResultSummaryOf(record["fType"].asInt(0), record);
    rank_ = arenaRankBlockOf(record["rank"]);
    if (rank_.up != 0) GlobalData::getInstance().setArenaFightResult(arenaResultRecord(summary, rank_));
    showLook(summary);
}

}  // namespace vek
