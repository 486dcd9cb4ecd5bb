#pragma once
// The hub's small rules: which buttons are open, when the opening-events screen greets, when the
// level-up pop-up is due and what it shows.

#include <optional>
#include <string>

#include "core/Openers.h"
#include "host/base/Value.h"

namespace vek {

inline constexpr const char* kTextNotOpen = kTextFeatureClosed;
inline constexpr const char* kTextRechargeClosed = "充值系统暂未开放";
inline constexpr const char* kTextContestNeedsSchool = "武林大会转职后开启";

// A gated button: none when it opens its screen, else the toast it shows instead.
std::optional<std::string> moneyBowlGate(int task);
std::optional<std::string> rechargeGate(bool rechargeSwitch);
std::optional<std::string> contestGate(int zhiye);

// The opening-events screen greets once per login, at the first city entry not after a fight.
bool greetsWithEvents(int hubBuildsSinceLogin, bool fightRecordsQueued);

// The level-up pop-up is due when a level was shown before, it rose, and no guide runs.
bool levelUpDue(int lastShownLevel, int level, bool guideRunning);

// The energy before a rise of levels: 30 per level gained, taken off the energy now.
int energyBeforeLevelUp(int energyNow, int beforeLevel, int level);

// The experience bar: percentage and the "exp/need" text.
struct ExpBar {
    double percent = 0.0;
    std::string text;
};
ExpBar expBarOf(long long exp, long long need);

// The stored count of other players shown in the city, brought into 0 to 50.
int clampShowPlayer(int stored);
inline constexpr int kShowPlayerDefault = 10;
inline constexpr int kShowPlayerMax = 50;

}  // namespace vek
