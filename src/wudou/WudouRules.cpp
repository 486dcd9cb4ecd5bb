/*
 * Turns tables, replies and the screen's state into plain values, with no state of its own. The
 * readers replace missing members with defaults and cap list lengths, so the screens can use the
 * results without further checks. The decision and tick functions return the new flag or counter,
 * and the caller must store it for the next call.
 */
#include "wudou/WudouRules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace vek {

ContestFees contestFeesOf(ValueRef table) {
    ContestFees fees;
    fees.copperCost = table["1"]["cost"].asInt(0);
    fees.copperWin = table["1"]["win"].asInt(0);
    fees.goldCost = table["2"]["cost"].asInt(0);
    fees.goldWin = table["2"]["win"].asInt(0);
    return fees;
}

EntryDecision entryDecision(bool busy, bool warningShown, const KfList& scheme, long long holding, int fee) {
    // The order of the tests matters: a busy press leaves the flag as it was, and the scheme
    // warning comes before the fee check.
    if (busy) return {EntryStep::Ignored, warningShown};
    // A scheme counts as empty when it holds no id above 0, so a list of zeros warns too.
    if (!warningShown && std::none_of(scheme.begin(), scheme.end(), [](int id) { return id > 0; })) {
        return {EntryStep::WarnScheme, true};
    }
    // A holding equal to the fee is enough. Both outcomes from here clear the flag, so the next
    // press with an empty scheme warns again.
    if (holding < fee) return {EntryStep::ShortOfFee, false};
    return {EntryStep::Send, false};
}

std::optional<std::string> rateBannerText(ValueRef rate) {
    if (!rate.isNumber()) return std::nullopt;
    const double multiple = rate.asDouble(0);
    // The test is on the unrounded value: 1 gives no banner, while 1.04 gives one that reads
    // "1.0倍".
    if (!std::isfinite(multiple) || multiple <= 1) return std::nullopt;
    char text[400];  // the largest double in "%.1f" takes 310 characters
    std::snprintf(text, sizeof text, "%.1f", multiple);
    return std::string(text) + "倍";
}

int searchLimitOf(ValueRef reply) {
    const ValueRef time = reply["searchTime"];
    if (!time.isNumber()) return 0;
    const double seconds = time.asDouble(0);
    // Written as a negation because each comparison with NaN is false, so "seconds <= 0" would let
    // it through.
    if (!(seconds > 0)) return 0;  // negative, or not a number
    // Tested before the cast, since converting a double outside the range of int is undefined.
    // Below it the fraction is dropped: 30.9 gives 30.
    if (seconds >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(seconds);
}

SearchTick searchTick(int counter, int limit) {
    // The counter stops at INT_MAX instead of overflowing. With a limit of 0 the first tick,
    // counter 1, already reaches it.
    const int next = counter < INT_MAX ? counter + 1 : counter;
    return {next, next >= limit};
}

std::optional<std::string> schoolText(int zhiye) {
    switch (zhiye) {
        case 0: return "无";
        case 1: return "剑客";
        case 2: return "刀客";
        default: return std::nullopt;
    }
}

std::string amountText(long long amount) {
    // Integer division drops the rest: 25999 gives "2万" and 10001 gives "1万", while exactly 10000
    // stays "10000".
    if (amount > 10000) return std::to_string(amount / 10000) + "万";
    return std::to_string(amount);
}

ContestEnemy contestEnemyOf(ValueRef record) {
    ContestEnemy enemy;
    enemy.head = record["head"].asInt(0);
    enemy.lev = record["lev"].asInt(0);
    enemy.zhiye = record["zhiye"].asInt(0);
    enemy.player = record["player"].asString();
    return enemy;
}

ContestTops contestTopsOf(ValueRef reply, const char* scoreKey) {
    ContestTops tops;
    tops.myRank = reply["myRank"].asInt(0);
    tops.myScore = reply["myScore"].asInt(0);
    const ValueRef list = reply["list"];
    // Anything but an array gives no rows, and the cap bounds the memory a long list can take.
    const size_t n = list.isArray() ? std::min(list.size(), kMaxContestRows) : 0;
    tops.rows.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const ValueRef e = list[i];
        ContestTopRow row;
        row.name = e["player"].asString();
        row.lev = e["lev"].asInt(0);
        row.head = e["head"].asInt(0);
        // The week and day lists keep their score under different keys, so the caller must pass
        // the one that fits its command.
        row.power = e[scoreKey].asInt(0);
        row.wins = e["wins"].asInt(0);
        // The rank comes from the place in the list and is not read from the reply.
        row.rank = static_cast<int>(i + 1);
        tops.rows.push_back(std::move(row));
    }
    return tops;
}

PlayerCardRecord cardOf(const ContestTopRow& row) {
    PlayerCardRecord card;
    card.name = row.name;
    card.lev = row.lev;
    card.head = row.head;
    card.rank = row.rank;
    card.wins = row.wins;
    card.power = row.power;
    return card;
}

std::vector<AwardBand> awardBandsOf(ValueRef table, int school) {
    std::vector<AwardBand> bands;
    if (school == 0) return bands;
    // Schools are keyed by their number as text, so school 2 reads the member "2".
    const ValueRef rows = table[std::to_string(school)];
    if (!rows.isArray()) return bands;
    const size_t n = std::min(rows.size(), kMaxAwardBands);
    bands.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const ValueRef row = rows[i];
        AwardBand band;
        band.rank = row["rank"].asString();
        band.money = row["money"].asInt(0);
        band.wudou = row["wudou"].asInt(0);
        const ValueRef props = row["props"];
        // A band without a goods list is still kept, with empty props.
        const size_t goods = props.isArray() ? std::min(props.size(), kMaxBandGoods) : 0;
        for (size_t g = 0; g < goods; ++g) {
            band.props.push_back(GoodsEntry{props[g]["prop"].asInt(0), props[g]["count"].asInt(0)});
        }
        bands.push_back(std::move(band));
    }
    return bands;
}

}  // namespace vek
