/*
 * Works out what an art costs, gives and looks like from its data record, with no state of its
 * own. The lookups lean on ValueRef reading a missing member as null and null as 0, so a short or
 * absent table gives zeros instead of an error. Tiers count from 1 and lists from 0, which
 * tierEntry bridges; levels index their lists directly. Sums and products are formed in a wider
 * type and pass through clampToInt before they become an attribute value.
 */
#include "core/ArtRecord.h"

#include <cmath>
#include <limits>

namespace vek {

namespace {

bool validTier(int tier) { return tier >= 1 && tier <= kArtLastTier; }
bool validLevel(int level) { return level >= 0 && level <= kArtBreakthroughLevel; }

// Converting a NaN or an out-of-range double to int is undefined behaviour, so both are dealt with
// before the cast.
int clampToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int clampToInt(long long value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Entry t-1 of a per-tier list; null for a tier out of range.
ValueRef tierEntry(ValueRef list, int tier) {
    // Without this check tier 0 would become index -1 and wrap to a huge size_t.
    if (!validTier(tier)) return ValueRef();
    return list[static_cast<size_t>(tier - 1)];
}

// The level addition of attribute a at tier t and level l.
int levelAddition(ValueRef record, int tier, int attribute, int level) {
    // The tier is a text key here but the level is a list index, so a negative level must be
    // stopped before the cast to size_t.
    if (!validLevel(level)) return 0;
    return record["_chongshuLev"][std::to_string(tier)][static_cast<size_t>(attribute)][static_cast<size_t>(level)].asInt();
}

constexpr std::array<double, 9> kGradeRatio = {1, 1.2, 1.5, 1.9, 2.4, 3, 3.7, 4.5, 5.4};
constexpr std::array<double, 9> kTierRatio = {1, 1.14, 1.41, 1.8, 2.3, 2.9, 3.59, 4.36, 5.2};

constexpr std::array<const char*, kArtAttributeCount> kAttributeLabels = {
    "外攻：", "内功：", "外防：", "内防：", "血量：", "暴击：", "闪避：",
    "命中：", "格挡：", "坚韧：", "穿透：", "速度：", "恢复：", "内力："};

}  // namespace

bool openToSchool(int weaponType, int school) {
    return weaponType == kArtFist || (weaponType == kArtSword && school == 1) || (weaponType == kArtBlade && school == 2);
}

bool recordOpenToSchool(ValueRef record, int school) {
    // A weapon type of another type than a whole number is no weapon type at all.
    if (record.has("_weaponType") && !record["_weaponType"].isInt()) return false;
    // An absent "_weaponType" reads as 0, which is kArtFist, so such an art is open to every
    // school.
    return openToSchool(record["_weaponType"].asInt(), school);
}

std::string weaponLabel(int weaponType) {
    if (weaponType == kArtSword) return "剑法";
    if (weaponType == kArtBlade) return "刀法";
    return "拳法";
}

std::vector<int> ultimateParts(ValueRef record) {
    const ValueRef assemble = record["assemble"];
    if (!assemble.isArray() || assemble.size() == 0 || assemble.size() > 3) return {};
    std::vector<int> parts;
    for (size_t i = 0; i < assemble.size(); ++i) {
        const ValueRef part = assemble[i];
        // One bad element voids the whole list: [101, 0] gives no parts, not the single part 101.
        if (!part.isInt() || part.asInt() <= 0) return {};
        parts.push_back(part.asInt());
    }
    return parts;
}

bool isUltimate(ValueRef record) { return !ultimateParts(record).empty(); }

int practiceCost(ValueRef record, int tier, int level) {
    // The last tier has no next one to practise towards, so it costs nothing at any level.
    if (!validTier(tier) || tier == kArtLastTier || !validLevel(level)) return 0;
    if (level == kArtBreakthroughLevel) return tierEntry(record["_chong_propC"], tier).asInt();
    // Tier 3, level 2 reads "_lev_propNum"[2][2].
    return tierEntry(record["_lev_propNum"], tier)[static_cast<size_t>(level)].asInt();
}

int breakthroughMaterial(int tier) {
    if (!validTier(tier) || tier == kArtLastTier) return 0;
    return tier < 5 ? kBreakthroughGoodsLow : kBreakthroughGoodsHigh;
}

std::vector<ArtAttribute> bonusAttributes(ValueRef record, int tier, int level) {
    std::vector<ArtAttribute> shown;
    const ValueRef bases = tierEntry(record["_chongshu"], tier);
    // The scan follows attribute order and stops at two hits. Bases of 0, 30, 0, 12, 8 show
    // attributes 1 and 3; the 8 is left out.
    for (int a = 0; a < kArtAttributeCount && shown.size() < 2; ++a) {
        const int base = bases[static_cast<size_t>(a)].asInt();
        // A zero base hides the attribute even when its level table holds an addition.
        if (base == 0) continue;
        // Added as long long, so two large ints cannot overflow before the clamp.
        shown.push_back({a, clampToInt(static_cast<long long>(base) + levelAddition(record, tier, a, level))});
    }
    return shown;
}

void applyMnemonics(std::vector<ArtAttribute>& shown, ValueRef record, ValueRef mnemonics, const std::array<int, 4>& kj) {
    // Slot order matters, because each mnemonic works on the value the previous one left. From
    // 100, a flat 50 and then a proportional 5000 give 225; the other way round they give 200.
    for (size_t slot = 0; slot < kj.size(); ++slot) {
        const int level = kj[slot];
        if (level <= 0) continue;
        const ValueRef mnemonic = mnemonics[record["_kouJueId"][slot].asString()];
        // Without this check a missing "_attrIndex" would read as 0 and change attribute 0.
        if (!mnemonic["_attrIndex"].isInt()) continue;
        const int attribute = mnemonic["_attrIndex"].asInt();
        if (attribute < 0) continue;
        // Mnemonic levels count from 1, so level 1 reads element 0; level 0 was skipped above.
        const long long v = mnemonic["_lev"][static_cast<size_t>(level - 1)].asInt64();
        const bool flat = mnemonic["_ratio"].asInt() == 0;
        // Attributes that are not already shown are left alone; a mnemonic never adds an entry.
        for (ArtAttribute& entry : shown) {
            if (entry.index != attribute) continue;
            entry.value = flat ? clampToInt(static_cast<long long>(entry.value) + v)
                               : clampToInt(std::floor(entry.value * (1.0 + static_cast<double>(v) / 10000.0)));
        }
    }
}

std::vector<BreakthroughValue> breakthroughPreview(ValueRef record, int tier) {
    std::vector<BreakthroughValue> out;
    if (!validTier(tier)) return out;
    // At the last tier there is no next table, so "after" reads 0 for the attributes listed.
    const ValueRef next = tier < kArtLastTier ? tierEntry(record["_chongshu"], tier + 1) : ValueRef();
    // Which attributes appear is settled by the current tier; one that first gets a base at the
    // next tier is not listed.
    for (const ArtAttribute& bonus : bonusAttributes(record, tier, kArtBreakthroughLevel)) {
        out.push_back({bonus.index, bonus.value, next[static_cast<size_t>(bonus.index)].asInt()});
    }
    return out;
}

double gradeRatio(int grade) { return grade >= 1 && grade <= 9 ? kGradeRatio[static_cast<size_t>(grade - 1)] : 0; }

double tierRatio(int tier) { return validTier(tier) ? kTierRatio[static_cast<size_t>(tier - 1)] : 0; }

int starValue(int base, int grade, int tier) {
    // Base 15 at grade 3 and tier 4 is 15 × 1.5 = 22.5, then × 1.8 = 40.5, rounded down to 40. The
    // order of the products is spelled out because rounding can differ in the last bit and floor
    // could turn that into a whole point. A grade or tier out of range has ratio 0 and gives 0.
    return clampToInt(std::floor((static_cast<double>(base) * gradeRatio(grade)) * tierRatio(tier)));
}

std::vector<ArtAttribute> starBases(ValueRef record, ValueRef buff) {
    std::vector<ArtAttribute> bases;
    const int outer = record["_waiGong"].asInt();
    const int inner = record["_neiGong"].asInt();
    // The buff is a fallback for arts with neither attack base. This branch returns before
    // "_mingZhong" is read, so accuracy does not count for them.
    if (outer == 0 && inner == 0) {
        const ValueRef changes = buff["_count"];
        for (int a = 0; a < kArtAttributeCount && bases.size() < 2; ++a) {
            const int value = changes[static_cast<size_t>(a)].asInt();
            if (value != 0) bases.push_back({a, value});
        }
        return bases;
    }
    if (outer != 0) bases.push_back({0, outer});
    if (inner != 0) bases.push_back({1, inner});
    const int accuracy = record["_mingZhong"].asInt();
    if (accuracy != 0) bases.push_back({7, accuracy});
    return bases;
}

std::optional<int> newMnemonicAt(ValueRef record, int tier) {
    if (tier != 2 && tier != 4 && tier != 7) return std::nullopt;
    // Integer division maps tiers 2, 4 and 7 to slots 1, 2 and 3; slot 0 is never announced.
    const ValueRef id = record["_kouJueId"][static_cast<size_t>(tier / 2)];
    if (!id.isInt()) return std::nullopt;
    return id.asInt();
}

std::string artAttributeLabel(int index) {
    if (index < 0 || index >= kArtAttributeCount) return "";
    return kAttributeLabels[static_cast<size_t>(index)];
}

std::string tierNameKey(int tier) { return "wuxue_chong_" + std::to_string(tier < 1 ? 1 : tier); }

std::string learnedArtFrame(int artId) { return "ico_" + std::to_string(artId) + ".png"; }

std::string unlearnedArtFrame(int artId) { return "ico_" + std::to_string(artId) + "_1.png"; }

}  // namespace vek
