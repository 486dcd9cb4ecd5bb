/*
 * Turns pushed levels and table rows into the numbers and choices of the two tabs, without
 * touching nodes or sending requests. Both view builders read their rows through rowOf and take
 * the following level from nextLevel, so a missing row gives zeros and a capped level points at
 * its own row. The functions keep no state between calls, so the time, the points and the switches
 * come in as arguments.
 */
#include "meridian/MeridianRules.h"

#include "core/host/UtilTools.h"

namespace vek {

namespace {

constexpr int kLevelBound = 1000000;
constexpr int kFullPoints = 10;

}  // namespace

Levels levelsOf(ValueRef list) {
    Levels levels{};
    for (int p = 0; p < kPositions; ++p) levels[static_cast<size_t>(p)] = list[p].asIntIn(-kLevelBound, kLevelBound, 0);
    return levels;
}

ValueRef rowOf(ValueRef table, int level) {
    // The sign is tested before the cast, since -1 as size_t would become a huge index.
    if (!table.isArray() || level < 0) return ValueRef();
    return table[static_cast<size_t>(level)];
}

int meridianBonus(ValueRef jingmai, int level, int position) {
    if (level == 0) return 0;
    return rowOf(jingmai, level)["attr"][position].asInt(0);
}

int nextLevel(int level, int cap) { return level >= cap ? level : level + 1; }

// Finds the highest level and the last position that has it, ties moving `last` on. Levels
// 3,3,2,2,2,2,2,2,2 give highest 3 and last 1, so positions 0 and 1 are marked and curPos is 2.
// With nine 3s, last is 8: nothing is marked and curPos is 0, which starts the next round.
MeridianOrder meridianOrder(const Levels& mai) {
    MeridianOrder order;
    int highest = mai[0];
    int last = 0;
    for (int p = 0; p < kPositions; ++p) {
        if (mai[static_cast<size_t>(p)] >= highest) {
            highest = mai[static_cast<size_t>(p)];
            last = p;
        }
    }
    order.curLv = highest;
    bool found = false;
    for (int p = 0; p < kPositions; ++p) {
        const bool marked = mai[static_cast<size_t>(p)] == highest && last != kPositions - 1;
        order.marked[static_cast<size_t>(p)] = marked;
        if (!marked && !found) {
            order.curPos = p;
            found = true;
        }
    }
    return order;
}

MeridianView meridianView(ValueRef jingmai, const Levels& mai, int selected, int current) {
    MeridianView view;
    // A selection outside 0-8 falls back to position 0, and canRaise below tests that corrected
    // position.
    const int p = selected >= 0 && selected < kPositions ? selected : 0;
    view.level = mai[static_cast<size_t>(p)];
    view.next = nextLevel(view.level, kMeridianCap);
    view.bonus = meridianBonus(jingmai, view.level, p);
    view.nextBonus = rowOf(jingmai, view.next)["attr"][p].asInt(0);
    view.cost = rowOf(jingmai, view.next)["qi"].asInt(0);
    view.canRaise = p == current;
    return view;
}

long long refreshCdTime(long long cdTime, long long serverTime, const std::optional<std::string>& xiulianCD) {
    if (cdTime >= serverTime) return cdTime;
    if (!xiulianCD || xiulianCD->empty()) return 0;
    return UtilTools::getTimeFromString(*xiulianCD);
}

std::string countdownText(long long secondsLeft) {
    long long minutes = secondsLeft / 60;
    long long seconds = secondsLeft % 60;
    // Division truncates toward zero, so -30 gives 0 minutes and -30 seconds; testing the minutes
    // alone would miss it.
    if (minutes < 0 || seconds < 0) minutes = seconds = 0;
    return std::to_string(minutes) + ":" + std::to_string(seconds);
}

PointsView pointsView(int points, long long cdTime, long long serverTime) {
    PointsView view;
    view.raiseShown = points > 0;
    if (cdTime == 0 || points >= kFullPoints) {
        view.clearsCdTime = true;
        return view;
    }
    view.countdownShown = true;
    view.countdown = countdownText(cdTime - serverTime);
    return view;
}

std::string percentText(long long perTenThousand) {
    const bool negative = perTenThousand < 0;
    // Negating in unsigned arithmetic keeps even the lowest long long from overflowing.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(perTenThousand) : static_cast<unsigned long long>(perTenThousand);
    std::string text = std::to_string(magnitude / 100);
    const unsigned long long cents = magnitude % 100;
    if (cents != 0) {
        text += '.';
        // The tens digit is written even when it is 0: 805 leaves 5 cents and reads "8.05%", while
        // 150 leaves 50 and drops the last zero.
        text += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
    }
    return (negative ? "-" : "") + text + "%";
}

bool protectionAvailable(ValueRef jingjie, int level) {
    if (level <= 0 || level >= kRealmCap) return false;
    const ValueRef down = rowOf(jingjie, level + 1)["isDown"];
    return down.isBool() && down.asBool();
}

RealmView realmView(ValueRef jingjie, int level) {
    RealmView view;
    view.level = level;
    // At the cap `next` equals `level`, so the next-row numbers come from the realm's own row,
    // while protectGold is 0 and canRaise false.
    view.next = nextLevel(level, kRealmCap);
    view.bonus = level == 0 ? 0 : rowOf(jingjie, level)["raise"].asInt(0);
    const ValueRef next = rowOf(jingjie, view.next);
    view.nextBonus = next["raise"].asInt(0);
    view.rate = next["probability"].asInt(0);
    view.goods = next["propId"].asInt(0);
    view.need = next["count"].asInt(0);
    view.protectGold = level < kRealmCap ? rowOf(jingjie, level + 1)["gold"].asInt(0) : 0;
    view.protectable = protectionAvailable(jingjie, level);
    view.canRaise = level < kRealmCap;
    return view;
}

RaiseRoad raiseRoad(int need, int own, bool protectable, bool reminderOn, bool switchOn) {
    // Missing goods are tested first, so neither the reminder nor the price dialog appears for a
    // raise that cannot be paid: need 3 with own 2 ends here whatever the switches say.
    if (need > own) return RaiseRoad::ShortOfGoods;
    const bool on = protectable && switchOn;
    if (protectable && reminderOn && !on) return RaiseRoad::Reminder;
    if (on) return RaiseRoad::PriceDialog;
    return RaiseRoad::Straight;
}

bool replyFell(ValueRef reply) {
    for (const char* key : {"isDown", "isDown "}) {
        const ValueRef flag = reply[key];
        // The first key that holds a boolean decides, so a false "isDown" ends the search without
        // a look at the second key.
        if (flag.isBool()) return flag.asBool();
    }
    return false;
}

const char* outcomeKey(ValueRef reply) {
    const ValueRef success = reply["success"];
    if (success.isBool() && success.asBool()) return "jj_lv_up";
    return replyFell(reply) ? "jj_lv_down" : "jj_lv_fail";
}

}  // namespace vek
