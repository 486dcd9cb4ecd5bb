/*
 * Each decision here is a pure function of its arguments, so the hub reads the player's state
 * first and then acts on the answer. The gates return the toast text for a button that stays shut
 * and nullopt for one that may open.
 */
#include "hub/HubRules.h"

#include <algorithm>

namespace vek {

std::optional<std::string> moneyBowlGate(int task) {
    if (task >= 1013) return std::nullopt;
    return std::string(kTextNotOpen);
}

std::optional<std::string> rechargeGate(bool rechargeSwitch) {
    if (rechargeSwitch) return std::nullopt;
    return std::string(kTextRechargeClosed);
}

std::optional<std::string> contestGate(int zhiye) {
    if (zhiye != 0) return std::nullopt;
    return std::string(kTextContestNeedsSchool);
}

bool greetsWithEvents(int hubBuildsSinceLogin, bool fightRecordsQueued) {
    return hubBuildsSinceLogin == 0 && !fightRecordsQueued;
}

bool levelUpDue(int lastShownLevel, int level, bool guideRunning) {
    return lastShownLevel >= 0 && lastShownLevel < level && !guideRunning;
}

// With 100 energy after going from level 10 to 12 this gives 100 - 2 * 30 = 40.
int energyBeforeLevelUp(int energyNow, int beforeLevel, int level) { return energyNow - (level - beforeLevel) * 30; }

ExpBar expBarOf(long long exp, long long need) {
    ExpBar bar;
    // A need of 0 or less gives 0 percent instead of a division by zero.
    bar.percent = need > 0 ? static_cast<double>(exp) / static_cast<double>(need) * 100.0 : 0.0;
    bar.text = std::to_string(exp) + "/" + std::to_string(need);
    return bar;
}

int clampShowPlayer(int stored) { return std::clamp(stored, 0, kShowPlayerMax); }

}  // namespace vek
