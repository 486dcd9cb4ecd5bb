/*
 * Turns plain result data into what the dialogs need, with no state of its own. The kind picks a
 * set of flags, the rank block is read from a reply and written back under the same keys, and the
 * contest's rewards become texts and icon names.
 */
#include "arena/FightResultRules.h"

namespace vek {

ResultKindRules resultKindRules(int fType) {
    // Each case changes only what differs from the struct's defaults, so an unlisted kind keeps
    // them all.
    ResultKindRules rules;
    switch (fType) {
        case 10: rules.keepsArenaResult = true; break;
        case 14:
        case 15: rules.dropsTrialStateOnLoss = true; break;
        case 16:
            rules.fromPlayerObject = true;
            rules.defeatAdvice = false;
            break;
        default: break;
    }
    return rules;
}

ArenaRankBlock arenaRankBlockOf(ValueRef rank) {
    ArenaRankBlock block;
    block.gold = rank["gold"].asInt(0);
    block.newMaxRank = rank["newMaxRank"].asInt(0);
    block.oldMaxRank = rank["oldMaxRank"].asInt(0);
    block.rank = rank["rank"].asInt(0);
    block.up = rank["up"].asInt(0);
    return block;
}

Value arenaResultRecord(const FightResultSummary& summary, const ArenaRankBlock& rank) {
    Value block = Value::object();
    block.set("gold", rank.gold);
    block.set("newMaxRank", rank.newMaxRank);
    block.set("oldMaxRank", rank.oldMaxRank);
    block.set("rank", rank.rank);
    block.set("up", rank.up);
    Value record = Value::object();
    record.set("fType", summary.fType);
    record.set("health", summary.health);
    record.set("maxHealth", summary.maxHealth);
    record.set("star", summary.star);
    record.set("win", summary.win);
    // The block sits under "rank" and has its own "rank" member, so the place itself is at
    // record["rank"]["rank"].
    record.set("rank", std::move(block));
    return record;
}

ContestShown contestShown(int score, int gold, int money) {
    ContestShown shown;
    shown.exp = std::to_string(score);
    shown.expFrame = "resource_12.png";
    // Only one reward is shown: gold 5 with money 300 gives "5" and the gold icon. Zero or
    // negative values count as none.
    if (gold > 0) {
        shown.money = std::to_string(gold);
        shown.moneyFrame = "resource_1.png";
    } else if (money > 0) {
        shown.money = std::to_string(money);
        shown.moneyFrame = "resource_2.png";
    } else {
        shown.money = "+0";
    }
    return shown;
}

}  // namespace vek
