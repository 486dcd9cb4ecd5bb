#pragma once
// The combat constants and the chance and damage formulas of a strike, over plain numbers.
// Chances are in percent and are compared with a draw of getRandom(100). A formula whose
// denominator is 0 (negative buff sums can make it so) gives its floor, and damage stays finite.

namespace vek::sfight {

inline constexpr double Fight_mingZhongA = 15;
inline constexpr double Fight_mingZhongB = 0.0025;
inline constexpr double Fight_minMingZhong = 30;
inline constexpr double Fight_geDangA = 10;
inline constexpr double Fight_geDangB = 0.00125;
inline constexpr double Fight_baoJiA = 10;
inline constexpr double Fight_baoJiB = 0.00125;
inline constexpr double Fight_baoJiDamage = 1.5;
inline constexpr double Fight_geDangDamage = 0.5;
inline constexpr double Fight_gongJiXiShu = 1;
inline constexpr double Fight_fangYuXiShu = 1;
inline constexpr double Fight_s_geDangPreTime = 133;

// A buff sum at or below this marks a helpless fighter (its sums are set to kHelpless).
inline constexpr double kHelplessMark = -9000000;
inline constexpr double kHelpless = -9999999;
// "No time at all" for the fighter's pending-check times.
inline constexpr double kNoTime = 99999999;

// Z: attacker's accuracy sum plus the move's bonus; dodge: defender's dodge sum (at least 1 is
// taken); levels: attacker's level less the defender's. At least Fight_minMingZhong.
double hitChance(double accuracy, double dodge, double levels);
// P: attacker's guard-break sum plus the move's; parry: defender's parry sum (at least 1);
// levels: defender's level less the attacker's.
double parryChance(double guardBreak, double parry, double levels);
// C: attacker's critical sum plus the move's; K: defender's critical resistance sum; levels:
// attacker's level less the defender's. 0 when both C and K are 0.
double criticalChance(double critical, double resistance, double levels);

// One part (outer or inner) of a strike's damage: attack W, defence V, the defender's
// reduction of that kind per 10000.
double damagePart(double attack, double defence, double reduction);
// The whole strike before the split into blows; `spread` is the draw of getRandom(21).
double strikeDamage(double outer, double inner, double reduction, bool critical, bool parried, int spread);

}  // namespace vek::sfight
