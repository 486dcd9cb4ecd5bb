/*
 * Turns table rows into one cost record and compares it with what the player holds. advanceCostOf
 * comes first; its result, possibly empty, feeds the slot hint, the glow and the button check,
 * which each treat an empty cost as not payable. The three answers test different needs, so a
 * glowing button can still be refused.
 */
#include "forge/AdvanceRules.h"

#include "forge/ForgeRules.h"
#include "hub/RedDotRules.h"

namespace vek {

bool isTopTier(int tier, int nextId) { return tier >= kTopTier || nextId <= 0; }

std::optional<AdvanceCost> advanceCostOf(const AdvanceTables& tables, int slot, int tier, int type) {
    if (tier >= kTopTier) return std::nullopt;
    const std::string target = std::to_string(tier + 1);
    // The level row is keyed by the current tier, the material rows by the next: tier 3 reads "3"
    // here and "4" in the other two.
    const ValueRef level = tables.lev[std::to_string(tier)];
    const ValueRef special = tables.special[std::to_string(slot)]["special"][target];
    const ValueRef common = tables.common[target];
    if (!level.isNumber() || !special.isObject() || !common.isObject()) return std::nullopt;
    const double factor = costFactorOf(tables.xiaofei, type);
    const int specialBase = special["count"].asInt(0);
    const int commonBase = common["count"].asInt(0);
    AdvanceCost cost;
    cost.level = level.asInt(0);
    cost.special = special["prop"].asInt(0);
    cost.specialNeed = scaledCost(specialBase, factor);
    cost.common = common["prop"].asInt(0);
    cost.commonNeed = scaledCost(commonBase, factor);
    cost.copperNeed = scaledCost(common["money"].asInt(0), factor);
    // The sum is scaled once, not added from the two rounded needs: bases 3 and 3 at factor 0.5
    // give 2 and 2 apart, but 3 together. The wide type keeps the sum from overflowing.
    cost.combinedNeed = scaledCost(static_cast<long long>(specialBase) + commonBase, factor);
    return cost;
}

SlotHint slotHint(const std::optional<AdvanceCost>& cost, const AdvanceHeld& held) {
    if (!cost || held.roleLevel < cost->level) return SlotHint::None;
    // With one goods for both materials, only the combined need decides.
    if (cost->sameGoods()) return cost->combinedNeed <= held.special ? SlotHint::Badge : SlotHint::None;
    return advanceReady(cost, held) ? SlotHint::Dot : SlotHint::None;
}

const char* slotHintFrame(SlotHint hint) {
    switch (hint) {
        case SlotHint::Badge: return "sign_ksj1.png";
        case SlotHint::Dot: return "pic_dot.png";
        case SlotHint::None: break;
    }
    return "";
}

bool advanceReady(const std::optional<AdvanceCost>& cost, const AdvanceHeld& held) {
    return cost && cost->specialNeed <= held.special && cost->commonNeed <= held.common && cost->copperNeed <= held.copper;
}

AdvanceCheck advanceCheck(bool topTier, const std::optional<AdvanceCost>& cost, const AdvanceHeld& held) {
    if (topTier) return AdvanceCheck::TopTier;
    // Must stay ahead of the lines below, which all read the cost.
    if (!cost) return AdvanceCheck::MaterialShort;
    if (held.roleLevel < cost->level) return AdvanceCheck::LevelShort;
    if (held.copper < cost->copperNeed) return AdvanceCheck::CopperShort;
    // Single needs of 4 and 3 would both pass with 5 held, though the same stock has to pay 7.
    if (cost->sameGoods() && held.special < cost->combinedNeed) return AdvanceCheck::MaterialShort;
    if (held.special < cost->specialNeed || held.common < cost->commonNeed) return AdvanceCheck::MaterialShort;
    return AdvanceCheck::Send;
}

std::string advanceLevelText(int level) { return "人物等级达到 " + std::to_string(level) + "级 才可进阶"; }

std::string advanceCountText(int held, int need) { return std::to_string(held) + " / " + std::to_string(need); }

}  // namespace vek
