/*
 * Derives the first-recharge window's look from the tier states that GlobalData holds, without
 * changing them.
 */
#include "huodong/FirstRechargeRules.h"

#include "core/GlobalData.h"
#include "core/widgets/KaiFuGoodsCell.h"

namespace vek::firstrecharge {

WindowLook windowLook(const TierStates& states, int selectedTier) {
    WindowLook look;
    look.rechargeFirst = true;
    for (int state : states) look.rechargeFirst = look.rechargeFirst && state == 0;
    // Runs from the highest tier down so that the lowest claimable one is written last: states 0,
    // 1, 1 give tier 3, then 2, and end on 2.
    for (int tier = kTiers; tier >= 1; --tier) {
        if (states[static_cast<size_t>(tier - 1)] == 1) look.startTier = tier;
    }
    look.title = look.rechargeFirst ? kRechargeTitle : kClaimTitle;
    const bool selected = selectedTier >= 1 && selectedTier <= kTiers;
    look.mainEnabled = look.rechargeFirst || (selected && states[static_cast<size_t>(selectedTier - 1)] == 1);
    return look;
}

TierStates pushedStates() {
    TierStates states{};
    const GlobalData& cache = GlobalData::getInstance();
    for (int i = 0; i < kTiers; ++i) states[static_cast<size_t>(i)] = cache.getFirstChargeState(i).value_or(0);
    return states;
}

std::string slotIconFrame(int goodsId, int iconId) {
    // Without the parentheses a fragment's name would be just "ico_".
    return (isFragmentGoods(goodsId) ? "ico_" : "") + std::to_string(iconId) + ".png";
}

}  // namespace vek::firstrecharge
