/*
 * Turns server replies into plain records and decides what the arena screen offers, without
 * touching any node. Missing members fall back to 0 or stay unset, so the readers accept
 * incomplete replies. The cooldown left and the challenge count give the button's role, and the
 * role gives its title; a tap is decided separately by turnActionFor.
 */
#include "arena/ArenaRules.h"

#include <algorithm>
#include <cmath>

#include "core/Utils.h"

namespace vek {

namespace {

// Keeps a missing or non-integer member apart from a real 0, which asInt(0) alone would merge.
std::optional<int> optionalInt(ValueRef entry, const char* key) {
    const ValueRef member = entry[key];
    if (!member.isInt()) return std::nullopt;
    return member.asInt(0);
}

template <class T, class Read>
std::vector<T> listOf(ValueRef list, Read read) {
    // Anything but an array gives an empty list, and entries past kArenaListLimit are dropped,
    // which bounds the work a huge reply can cause.
    std::vector<T> out;
    if (!list.isArray()) return out;
    const size_t n = std::min(list.size(), kArenaListLimit);
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.push_back(read(list[i]));
    return out;
}

ArenaRecord arenaRecordOf(ValueRef entry) {
    ArenaRecord r;
    // An entry without this member reads as 0 and is therefore shown as a loss.
    r.status = entry["w"].asInt(0);
    r.change = entry["u"].asInt(0);
    r.head = entry["h"].asInt(0);
    r.lev = entry["l"].asInt(0);
    r.name = entry["p"].asString();
    r.shortName = getShortName(r.name);
    r.time = entry["t"].asDouble(0);
    r.rank = optionalInt(entry, "r");
    r.power = optionalInt(entry, "z");
    r.wins = optionalInt(entry, "s");
    return r;
}

}  // namespace

ArenaPlayer arenaPlayerOf(ValueRef entry) {
    ArenaPlayer p;
    p.rank = optionalInt(entry, "rank");
    p.maxRank = entry["maxRank"].asInt(0);
    p.name = entry["player"].asString();
    p.shortName = getShortName(p.name);
    p.lev = entry["lev"].asInt(0);
    p.head = entry["head"].asInt(0);
    p.power = optionalInt(entry, "power");
    p.wins = optionalInt(entry, "wins");
    return p;
}

std::vector<ArenaPlayer> arenaPlayersOf(ValueRef list) { return listOf<ArenaPlayer>(list, arenaPlayerOf); }

std::vector<ArenaRecord> arenaRecordsOf(ValueRef list) { return listOf<ArenaRecord>(list, arenaRecordOf); }

PlayerCardRecord cardOf(const ArenaPlayer& player) {
    // The braces fill the fields in declaration order. Rank, wins and power share one type, so a
    // swap would compile unnoticed.
    return PlayerCardRecord{player.name, player.lev, player.head, player.rank, player.wins, player.power};
}

PlayerCardRecord cardOf(const ArenaRecord& record) {
    return PlayerCardRecord{record.shortName, record.lev, record.head, record.rank, record.wins, record.power};
}

ArenaInfo arenaInfoOf(ValueRef reply) {
    ArenaInfo info;
    info.own = arenaPlayerOf(reply["player"]);
    const ValueRef award = reply["award"];
    info.award = ArenaAward{award["rank"].asInt(0), award["gold"].asInt(0), award["money"].asInt(0),
                            award["prestige"].asInt(0)};
    info.count = reply["count"].asInt(0);
    info.cdGold = reply["cdGold"].asInt(0);
    info.buyGold = reply["buyGold"].asInt(0);
    if (reply["cd"].isString()) info.cd = reply["cd"].asString();
    info.enemys = arenaPlayersOf(reply["enemys"]);
    return info;
}

// A reply without "result" counts as accepted. One that is present but not a number falls back to
// 1 and so counts as refused.
bool arenaInfoRefused(ValueRef reply) { return reply.has("result") && reply["result"].asInt(1) != 0; }

int remainingCooldown(const std::optional<long long>& cdEnd, long long serverTime) {
    if (!cdEnd) return 0;
    const long long left = *cdEnd - serverTime;
    if (left <= 0) return 0;
    // An end of 1000 at server time 940 leaves 60. The difference is taken in long long and capped
    // at the largest int before narrowing.
    return static_cast<int>(std::min<long long>(left, 0x7fffffff));
}

TurnRole turnRoleFor(int count, int remainingSeconds) {
    // The count is tested first: with no challenges left, clearing a cooldown would not allow a
    // fight, so 0 left with 60 seconds running still gives Buy.
    if (count == 0) return TurnRole::Buy;
    if (remainingSeconds > 0) return TurnRole::ClearCd;
    return TurnRole::Batch;
}

const char* turnTitle(TurnRole role) {
    switch (role) {
        case TurnRole::Buy: return "购 买";
        case TurnRole::ClearCd: return "清除CD时间";
        case TurnRole::Batch: break;
    }
    return "换一批";
}

TurnAction turnActionFor(const std::optional<int>& count, bool cdHeld, int vip) {
    // An unset count skips the purchase. After that only the held cooldown matters, not the
    // seconds left: VIP 2 gets the toast, VIP 3 the dialog.
    if (count && *count == 0) return TurnAction::BuyDialog;
    if (cdHeld) return vip < kClearCdVip ? TurnAction::VipToast : TurnAction::ClearCdDialog;
    return TurnAction::ChangeEnemies;
}

std::string timeAgoText(double interval) {
    constexpr double kBound = 1000.0 * 365 * 86400;
    // Non-finite values are replaced before the clamp, which would let NaN through; converting NaN
    // or an out-of-range double to long long is undefined.
    if (!std::isfinite(interval)) interval = std::isnan(interval) ? 0 : (interval > 0 ? kBound : -kBound);
    interval = std::clamp(interval, -kBound, kBound);
    const auto count = [&](double unit) { return std::to_string(static_cast<long long>(std::floor(interval / unit))); };
    // 3599 seconds give 59 minutes and 3600 give 1 hour. A record 30 seconds ahead of the device
    // clock gives -1 minutes, since floor rounds down.
    if (interval < 3600) return count(60) + "分钟前";
    if (interval < 86400) return count(3600) + "小时前";
    return count(86400) + "天前";
}

}  // namespace vek
