/*
 * Decides whether hub features have something to claim or afford, from facts and table rows passed
 * in, with no state kept between calls. The dot functions answer yes or no, while the hint
 * functions return a level, and the higher level wins when two things are possible at once. The
 * forge check is the longest path: forgeHint reads a cost factor for the worn piece, then
 * canEnhance and canAdvance scale their costs through scaledCost and compare them with the bag,
 * the copper and the role level.
 */
#include "hub/RedDotRules.h"

#include "core/ArtRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace vek {

int monthOfServerTime(long long seconds) {
    // Days since 1970-01-01 to a civil date (proleptic Gregorian calendar).
    long long days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    // Moves day 0 to 1 March of year 0, so a leap day falls at the end of the counted year. Second
    // 0 gives day 719468, era 4, day of era 135080, year of era 369, day of year 306 and mp 10,
    // which is January.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    // Here mp counts months from March: 0 to 9 are March to December, 10 and 11 are January and
    // February.
    return static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
}

std::string signInTableName(int month) { return "sign_" + std::to_string(month) + ".data"; }

bool canwuDot(std::optional<long long> freeDrawAt, long long serverTime) {
    // The comparison is strict, so there is no dot yet in the very second the draw falls due.
    return freeDrawAt && *freeDrawAt < serverTime;
}

bool signInDot(ValueRef monthRows, const SignInFacts& facts) {
    const int n = facts.signedDays;
    const int c = facts.claimsToday;
    bool dot = false;
    if (c > 0) {
        // After a claim today signedDays already counts today, so its zero-based row is n - 1.
        // With 5 days signed, one claim, row 4 asking VIP 2 and a player at VIP 3, the dot shows;
        // a second claim clears it.
        const ValueRef today = monthRows[n - 1];
        const int vipNeeded = today["vIPLev"].asInt();
        dot = today.isObject() && vipNeeded > 0 && vipNeeded <= facts.vip && c != 2;
    } else {
        // Nothing claimed today: row n is the next to sign, and past the last row there is no dot.
        dot = monthRows[n].isObject();
    }
    const bool giftDue = facts.isReceive && *facts.isReceive == 0 && facts.onlineGiftAt &&
                         *facts.onlineGiftAt <= facts.serverTime;
    return dot || giftDue;
}

int xinfaHint(ValueRef xinfaRows, int stagesActive, int soulHeld) {
    const ValueRef next = xinfaRows[stagesActive];
    // Rows count from 0, so a stage count equal to the row count means that no stage is left.
    const bool stageLeft = stagesActive != static_cast<int>(xinfaRows.size());
    return next.has("soul") && next["soul"].asInt() <= soulHeld && stageLeft ? 1 : 0;
}

int jingmaiHint(ValueRef jingmaiRows, ValueRef jingjieRows, const MeridianFacts& facts, const BagCount& bag) {
    // One number serves twice: m picks the cost row and is also the lowest role level allowed to
    // buy it.
    const int m = facts.mai[8] + 1;
    const ValueRef meridianRow = jingmaiRows[m];
    const bool meridian = meridianRow.has("qi") && meridianRow["qi"].asInt() <= facts.qiHeld &&
                          m <= facts.roleLevel && facts.xiulian > 0;

    const int lowest = *std::min_element(facts.jingjie.begin(), facts.jingjie.end());
    // The weakest realm sets the row: with levels 5, 5 and 4 the lowest is 4 and row 5 is priced.
    // From 20 on the index no longer steps up.
    const int next = lowest >= 20 ? lowest : lowest + 1;
    const ValueRef realmRow = jingjieRows[next];
    const bool realm = realmRow.has("propId") && bag(realmRow["propId"].asInt()) >= realmRow["count"].asInt() &&
                       facts.task >= 1017;

    if (realm) return 2;
    return meridian ? 1 : 0;
}

int wuxueHint(const ArtFacts& facts, const std::function<ValueRef(int artId)>& artRecord, const BagCount& bag) {
    for (int id : facts.catalogue) {
        if (std::find(facts.learned.begin(), facts.learned.end(), id) != facts.learned.end()) continue;
        const ValueRef art = artRecord(id);
        const int fragments = art["propId"].asInt();
        // Without a fragment id the count test could pass on an art that has no price, so such
        // records are skipped.
        if (fragments <= 0 || !recordOpenToSchool(art, facts.school)) continue;
        if (bag(fragments) >= art["studyNum"].asInt()) return 1;
    }
    return 0;
}

int scaledCost(long long count, double factor) {
    const double scaled = std::floor(static_cast<double>(count) * factor + 0.5);
    // NaN must be caught before the clamp, which would let it through to the cast. The clamp in
    // turn keeps the cast defined for huge products. Halves round up: 5 at factor 0.5 is 2.5 and
    // costs 3.
    if (std::isnan(scaled)) return 0;
    return static_cast<int>(std::clamp(scaled, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

namespace {

struct Material {
    int prop = 0;
    int count = 0;
};

// A cost factor, stored as a number or as its text.
std::optional<double> realOf(ValueRef value) {
    if (value.isNumber()) return value.asDouble();
    if (!value.isString()) return std::nullopt;
    const std::string text = value.asString();
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    // The whole text must parse, so "1.5x" is refused, as are empty text and infinities.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(parsed)) return std::nullopt;
    return parsed;
}

std::optional<Material> materialOf(ValueRef entry) {
    if (!entry.has("prop")) return std::nullopt;
    return Material{entry["prop"].asInt(), entry["count"].asInt()};
}

bool canEnhance(const WornPiece& piece, double factor, const ForgeTables& tables, int copper, const BagCount& bag) {
    // The current level is the row index of the next enhancement's cost, so 14 is the last one
    // priced.
    if (piece.level > 14) return false;
    const ValueRef cost = tables.qianghua[piece.level];
    const std::optional<Material> material = materialOf(cost);
    if (!material) return false;
    return scaledCost(material->count, factor) <= bag(material->prop) &&
           scaledCost(cost["money"].asInt(), factor) <= copper;
}

bool canAdvance(const WornPiece& piece, double factor, const ForgeTables& tables, int roleLevel, const BagCount& bag) {
    if (piece.tier > 8) return false;
    const std::string nextTier = std::to_string(piece.tier + 1);
    // The level needed is keyed by the current tier, the materials by the next: a tier 3 piece
    // reads "3" here and "4" for both materials.
    const ValueRef needed = tables.jinjieLev[std::to_string(piece.tier)];
    const std::optional<Material> special =
        materialOf(tables.jinjieSpecial[std::to_string(piece.slot)]["special"][nextTier]);
    const std::optional<Material> common = materialOf(tables.jinjieCommon[nextTier]);
    // The two counts are tested separately against the bag, so a shared goods id would let the
    // same items pay twice.
    if (needed.isNull() || !special || !common || special->prop == common->prop) return false;
    return bag(special->prop) >= scaledCost(special->count, factor) &&
           bag(common->prop) >= scaledCost(common->count, factor) && roleLevel >= needed.asInt();
}

}  // namespace

int forgeHint(const ForgeFacts& facts, const ForgeTables& tables, const BagCount& bag) {
    bool enhance = false;
    bool advance = false;
    for (const WornPiece& piece : facts.worn) {
        if (piece.goodsId <= 0) continue;
        const std::optional<double> factor = realOf(tables.xiaofei[std::to_string(piece.type)]);
        if (!factor) continue;
        // Each flag stays set once found, and the two may come from different pieces.
        if (!enhance) enhance = canEnhance(piece, *factor, tables, facts.copper, bag);
        if (!advance && facts.task > 1030) advance = canAdvance(piece, *factor, tables, facts.roleLevel, bag);
    }
    if (advance) return 2;
    return enhance ? 1 : 0;
}

}  // namespace vek
