#pragma once
// The first-recharge window's rules over the three tier states (0 not earned, 1 claimable,
// 2 claimed): the tier it opens on, the recharge-first mode, the main button's title and
// whether the main button acts for the selected tier.

#include <array>
#include <string>

namespace vek::firstrecharge {

inline constexpr int kTiers = 3;
inline constexpr const char* kRechargeTitle = "充 值";
inline constexpr const char* kClaimTitle = "领取奖励";

using TierStates = std::array<int, kTiers>;

struct WindowLook {
    int startTier = 1;          // the lowest claimable tier; 1 when none is claimable
    bool rechargeFirst = false; // all three states are 0
    std::string title;
    bool mainEnabled = false;   // for the selected tier (0: none selected)
};

WindowLook windowLook(const TierStates& states, int selectedTier);

// The states as last pushed; an element past the pushed list reads 0.
TierStates pushedStates();

// A slot's icon frame: "ico_" + the icon id for a fragment (goods 7000 to 7999), else the icon
// id, then ".png".
std::string slotIconFrame(int goodsId, int iconId);

}  // namespace vek::firstrecharge
