/*
 * Pins the fight formulas and the digest to values worked out by hand. The formula tests walk
 * tables of labelled rows and print the label on a mismatch, so one bad row does not hide those
 * after it. Ordinary rows fix the shape of a formula, while the rest fix its edges: floors, zero
 * denominators and negative inputs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sfight/FightDigest.h"
#include "sfight/FightRules.h"

namespace vek::sfight {
namespace {

// The formula under test gives a, b and levels their meaning; in DamagePart, levels carries a
// reduction in ten-thousandths.
struct ChanceCase {
    const char* what;
    double a, b, levels, expected;
};

TEST(FightRules, HitChance) {
    // Dodge weighs a fifteenth: 100 / (100 + 3000 / 15) is 33.3 percent, while accuracy 50 would
    // give 20 and is raised to 30. Nothing caps the top, as -2 / (-2 + 15 / 15) gives 200.
    const ChanceCase cases[] = {
        {"even fighters", 400, 150, 0, 400.0 / 410.0 * 100},
        {"a higher attacker", 300, 150, 10, (300.0 / 310.0 + 0.025) * 100},
        {"high dodge", 100, 3000, 0, 100.0 / 300.0 * 100},
        {"below the floor", 50, 3000, 0, 30},
        {"no dodge counts 1", 400, 0, 0, 400.0 / (400.0 + 1.0 / 15) * 100},
        {"negative dodge counts 1", 400, -500, 0, 400.0 / (400.0 + 1.0 / 15) * 100},
        {"zero denominator", -1, 15, 0, 30},
        {"negative accuracy kept as given", -2, 15, 0, 200},
    };
    for (const ChanceCase& c : cases) EXPECT_NEAR(hitChance(c.a, c.b, c.levels), c.expected, 1e-9) << c.what;
}

TEST(FightRules, ParryChance) {
    const ChanceCase cases[] = {
        {"some guard break", 60, 120, 0, (1 - 60.0 / 72.0) * 100},
        {"defender higher", 60, 120, 4, (1 - 60.0 / 72.0 + 0.005) * 100},
        {"no guard break always parries", 0, 100, 0, 100},
        {"no parry counts 1", 60, 0, 0, (1 - 60.0 / 60.1) * 100},
        {"zero denominator", -10, 100, 0, 0},
    };
    for (const ChanceCase& c : cases) EXPECT_NEAR(parryChance(c.a, c.b, c.levels), c.expected, 1e-9) << c.what;
}

TEST(FightRules, CriticalChance) {
    // Critical weighs a tenth against resistance: 80 / (80 + 90 / 10) is taken from 1. A zero
    // denominator must answer 0, because a NaN would fail the comparison.
    const ChanceCase cases[] = {
        {"some resistance", 90, 80, 0, (1 - 80.0 / 89.0) * 100},
        {"attacker higher", 90, 80, 8, (1 - 80.0 / 89.0 + 0.01) * 100},
        {"no resistance", 100, 0, 0, 100},
        {"neither critical nor resistance", 0, 0, 0, 0},
        {"zero denominator", 50, -5, 0, 0},
        {"zero denominator the other way", -50, 5, 0, 0},
    };
    for (const ChanceCase& c : cases) EXPECT_NEAR(criticalChance(c.a, c.b, c.levels), c.expected, 1e-9) << c.what;
}

TEST(FightRules, DamagePart) {
    const ChanceCase cases[] = {
        {"attack against defence", 320, 150, 0, 320.0 * 320.0 / 470.0},
        {"nothing on either side", 0, 0, 0, 0},
        {"zero denominator", 100, -100, 0, 0},
        {"a reduction of exactly 10000 blocks", 300, 100, 10000, 0},
        {"the cap of 9999 leaves a ten-thousandth", 300, 100, 9999, 225.0 / 10000},
        {"half reduced", 300, 100, 5000, 112.5},
    };
    for (const ChanceCase& c : cases) EXPECT_NEAR(damagePart(c.a, c.b, c.levels), c.expected, 1e-9) << c.what;
}

TEST(FightRules, StrikeDamageFactors) {
    // Spread 0 to 20 scales the sum 200 + 100 by 0.9 to 1.1, and the other factors multiply: 300 *
    // 1.5 * 0.5 = 225.
    struct Case {
        const char* what;
        double reduction;
        bool critical, parried;
        int spread;
        double expected;
    } cases[] = {
        {"plain, middle of the spread", 0, false, false, 10, 300},
        {"lowest spread", 0, false, false, 0, 270},
        {"highest spread", 0, false, false, 20, 330},
        {"critical", 0, true, false, 10, 450},
        {"parried", 0, false, true, 10, 150},
        {"critical and parried", 0, true, true, 10, 225},
        {"all damage lowered", 2000, false, false, 10, 240},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(strikeDamage(200, 100, c.reduction, c.critical, c.parried, c.spread), c.expected, 1e-9) << c.what;
    // Multiplied without a bound, these inputs would exceed the range of a double and give
    // infinity.
    EXPECT_TRUE(std::isfinite(strikeDamage(1e300, 1e300, -1e300, true, false, 20)));
}

TEST(FightDigest, IsLowerCaseHexMd5OfTextThenSalt) {
    EXPECT_EQ(fightDigest("", ""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(fightDigest("a", "bc"), "900150983cd24fb0d6963f7d28e17f72");  // md5("abc")
    // Text and salt are joined with no separator, so only their concatenation counts.
    EXPECT_EQ(fightDigest("ab", "c"), fightDigest("abc", ""));
}

}  // namespace
}  // namespace vek::sfight
