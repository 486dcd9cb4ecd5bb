/*
 * Turns stat sums into percentages and damage. Each formula sends its quotient through ratio and
 * checks the final value too, so a zero denominator or an overflow ends in a fixed fallback.
 */
#include "sfight/FightRules.h"

#include <algorithm>
#include <cmath>

namespace vek::sfight {

namespace {
// num / den, or nothing when den is 0 or the quotient is not finite.
bool ratio(double num, double den, double& out) {
    if (den == 0.0) return false;
    out = num / den;
    return std::isfinite(out);
}
}  // namespace

// Accuracy 100, dodge 500 and 4 levels give 100 / (100 + 33.3) = 0.75, plus 0.01, so 76 percent.
// There is no upper cap.
double hitChance(double accuracy, double dodge, double levels) {
    const double s = std::max(1.0, dodge);
    double share = 0.0;
    if (!ratio(accuracy, accuracy + s / Fight_mingZhongA, share)) return Fight_minMingZhong;
    const double chance = (share + levels * Fight_mingZhongB) * 100.0;
    return std::isfinite(chance) ? std::max(Fight_minMingZhong, chance) : Fight_minMingZhong;
}

// Guard break 30 against parry 100 gives 1 - 30 / 40, so 25 percent at equal levels.
double parryChance(double guardBreak, double parry, double levels) {
    const double b = std::max(1.0, parry);
    double share = 0.0;
    if (!ratio(guardBreak, guardBreak + b / Fight_geDangA, share)) return 0.0;
    const double chance = (1.0 - share + levels * Fight_geDangB) * 100.0;
    return std::isfinite(chance) ? chance : 0.0;
}

double criticalChance(double critical, double resistance, double levels) {
    double share = 0.0;
    if (!ratio(resistance, resistance + critical / Fight_baoJiA, share)) return 0.0;
    const double chance = (1.0 - share + levels * Fight_baoJiB) * 100.0;
    return std::isfinite(chance) ? chance : 0.0;
}

// Attack 300, defence 100 and reduction 1000 give 90000 / 400 = 225, times 0.9, so 202.5.
double damagePart(double attack, double defence, double reduction) {
    if (attack == 0.0 && defence == 0.0) return 0.0;
    double share = 0.0;
    if (!ratio(attack * attack * Fight_gongJiXiShu, attack + defence * Fight_fangYuXiShu, share)) return 0.0;
    const double part = (10000.0 - reduction) / 10000.0 * share;
    return std::isfinite(part) ? part : 0.0;
}

// Spread 0 to 20 scales damage by 0.9 to 1.1. A total of 200, critical, with spread 20 and no
// reduction gives 330; a parry halves that.
double strikeDamage(double outer, double inner, double reduction, bool critical, bool parried, int spread) {
    double total = (outer + inner) * (10000.0 - reduction) / 10000.0;
    if (critical) total *= Fight_baoJiDamage;
    if (parried) total *= Fight_geDangDamage;
    total *= (100.0 + spread - 10.0) / 100.0;
    return std::isfinite(total) ? total : 0.0;
}

}  // namespace vek::sfight
