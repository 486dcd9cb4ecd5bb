/*
 * Pure functions over their arguments: nothing is kept between calls, so a screen can rebuild its
 * texts from a stored BowlInfo at any time.
 */
#include "chong/TopUpRules.h"

#include <limits>

namespace vek::chong {

int energyPrice(ValueRef costs, int boughtToday) {
    // The largest int is turned away because adding 1 would overflow. With 4 purchases made today
    // the member read is "5".
    if (boughtToday < 0 || boughtToday == std::numeric_limits<int>::max()) return 0;
    return costs[std::to_string(boughtToday + 1)].asInt(0);
}

BowlInfo readBowlInfo(ValueRef reply) {
    BowlInfo info;
    info.maxNum = reply["maxNum"].asInt(0);
    info.num = reply["num"].asInt(0);
    info.gold = reply["gold"].asInt(0);
    info.money = reply["money"].asInt(0);
    return info;
}

bool bowlHasUses(const BowlInfo& info) { return info.num > 0; }

std::string bowlUsesText(const BowlInfo& info) {
    return (bowlHasUses(info) ? std::to_string(info.num) : std::string("0")) + "/" + std::to_string(info.maxNum);
}

std::string bowlDrawToast(int copper, int multiplier) {
    std::string text = "获得" + std::to_string(copper) + "铜钱";
    if (multiplier != 0 && multiplier != 1) text += " X " + std::to_string(multiplier);
    return text;
}

}  // namespace vek::chong
