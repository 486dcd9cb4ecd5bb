/*
 * Reads the fight summary from the record, calls setBroneData on a loss, then hands the same
 * summary to showLook.
 */
#include "arena/BronzeFightResult.h"

#include "core/GlobalData.h"

namespace vek {

Ref<BronzeFightResult> BronzeFightResult::create() { return makeScreen<BronzeFightResult>(); }

void BronzeFightResult::init(ValueRef record) {
    const FightResultSummary summary = fightResultSummaryOf(record["fType"].asInt(0), record);
    if (!summary.won()) GlobalData::getInstance().setBroneData();
    showLook(summary);
}

}  // namespace vek
