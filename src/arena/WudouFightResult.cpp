/*
 * Fills the contest result from the fight record. The fight type is read from the record itself,
 * while money, gold and score come from the player's own part and count as 0 when absent.
 */
#include "arena/WudouFightResult.h"

#include "arena/FightResultRules.h"
#include "core/host/VekMgr.h"

namespace vek {

Ref<WudouFightResult> WudouFightResult::create() { return makeScreen<WudouFightResult>(); }

void WudouFightResult::init(ValueRef record) {
    const ValueRef mine = VekMgr::getVEKJsonData(record, shareVekMgr().getPlayerName());
    money_ = mine["money"].asInt(0);
    gold_ = mine["gold"].asInt(0);
    score_ = mine["score"].asInt(0);
    showLook(fightResultSummaryOf(record["fType"].asInt(0), mine));

    const ContestShown shown = contestShown(score_, gold_, money_);
    if (exp) exp->setString(shown.exp);
    if (expPic) expPic->setDisplayFrame(shown.expFrame);
    if (money) money->setString(shown.money);
    // An empty frame name leaves the layout's own picture in place.
    if (moneyPic && !shown.moneyFrame.empty()) moneyPic->setDisplayFrame(shown.moneyFrame);
}

}  // namespace vek
