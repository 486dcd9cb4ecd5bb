#pragma once
// The rules of the forge's tier-advance tab, as free functions over plain data: what advancing
// a worn piece one tier costs (role level, special and common material, copper, each base scaled
// by the piece type's cost factor and taken half up), the hint on its slot, the ready glow and
// the checks before a request, in their order.

#include <optional>
#include <string>

#include "host/base/Value.h"

namespace vek {

inline constexpr int kTopTier = 9;

// The three advance tables and the cost-factor table, read whole.
struct AdvanceTables {
    ValueRef lev;      // "jinjieLev.data": needed role level by current tier
    ValueRef special;  // "jinjieSpecial.data": by slot, "special" by target tier: "prop", "count"
    ValueRef common;   // "jinjieCommon.data": by target tier: "prop", "count", "money"
    ValueRef xiaofei;  // cost factor by item type
};

// A piece tops out at tier 9, or below it when its record names no next tier.
bool isTopTier(int tier, int nextId);

struct AdvanceCost {
    int level = 0;         // L: role level needed
    int special = 0;       // S: special material goods
    int specialNeed = 0;   // nS
    int common = 0;        // C: common material goods
    int commonNeed = 0;    // nC
    int copperNeed = 0;    // nM
    int combinedNeed = 0;  // nSC, from the sum of both bases; counts only when S and C are one goods
    bool sameGoods() const { return special == common; }
    bool operator==(const AdvanceCost&) const = default;
};

// The cost of advancing the piece in `slot` (1 to 8) of `tier` and item type `type`; none when
// any of its rows is missing from the three tables (the level under the tier, the special and
// common entries under the next tier). A missing factor reads 0; members of a row that are
// missing read 0.
std::optional<AdvanceCost> advanceCostOf(const AdvanceTables& tables, int slot, int tier, int type);

// What the player holds against a cost: the bag counts of S and C (the same count when they
// are one goods), the copper and the role level.
struct AdvanceHeld {
    int special = 0;
    int common = 0;
    int copper = 0;
    int roleLevel = 0;
};

// The mark on a slot: the badge "sign_ksj1.png" when one goods pays both materials (copper not
// counted), the dot "pic_dot.png" otherwise; both need the role level.
enum class SlotHint { None, Badge, Dot };
SlotHint slotHint(const std::optional<AdvanceCost>& cost, const AdvanceHeld& held);
const char* slotHintFrame(SlotHint hint);  // "" for None

// The ready glow over the advance button: each single need covered (neither the level nor the
// combined need counts).
bool advanceReady(const std::optional<AdvanceCost>& cost, const AdvanceHeld& held);

// The advance button's checks; the first that fails ends the tap.
enum class AdvanceCheck {
    TopTier,        // toast "jinjie_top_level"
    LevelShort,     // toast "人物等级达到 L级 才可进阶"
    CopperShort,    // the copper dialog "dialog_money"
    MaterialShort,  // toast "jinjie_no_cl" (also for a tier without cost rows)
    Send
};
AdvanceCheck advanceCheck(bool topTier, const std::optional<AdvanceCost>& cost, const AdvanceHeld& held);

// The level toast for a needed level.
std::string advanceLevelText(int level);

// A material's count label: "held / need".
std::string advanceCountText(int held, int need);

}  // namespace vek
