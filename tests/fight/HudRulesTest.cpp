#include <gtest/gtest.h>

#include "fight/BarMath.h"
#include "fight/BuffRowRules.h"
#include "fight/SkillButtonRules.h"

namespace vek {
namespace {

TEST(BarMath, WorkedExampleAndCaps) {
    // Maximum 200, share 1, base 50, speed 4 per second, 10 s after the origin.
    const double now = risenValue(50, 4, 10, 200);
    EXPECT_DOUBLE_EQ(now, 90);
    ASSERT_TRUE(barPercent(now, 200, 1).has_value());
    EXPECT_NEAR(*barPercent(now, 200, 1), 44.9955, 1e-9);
    EXPECT_EQ(barLabel(now, 200), "90/200");

    EXPECT_DOUBLE_EQ(risenValue(95, 10, 0.5, 100), 100);
    EXPECT_DOUBLE_EQ(risenValue(95, 10, 3, 100), 100);
    EXPECT_EQ(barLabel(250, 200), "200/200");  // above the maximum shows the maximum
    EXPECT_EQ(barLabel(1e300, 200), "200/200");
    EXPECT_EQ(barLabel(-1e300, 200), "-2147483648/200");  // out of range stops at the end
    EXPECT_EQ(barLabel(5, 1e300), "5/2147483647");
    EXPECT_NEAR(*barPercent(200, 200, 1), CORRECT_PERCENT, 1e-12);
    EXPECT_FALSE(barPercent(0, 0, 1).has_value());
    EXPECT_NEAR(*barPercent(0, 100, 0.5), 49.995, 1e-9);  // share scales the missing part
}

TEST(SkillButtonRules, EnabledOnlyWhenEveryConditionHolds) {
    struct Case {
        SkillButtonState s;
        bool enabled;
    };
    const Case cases[] = {
        {{100, 100, 1, false, true}, true},
        {{100, 99, 1, false, true}, false},
        {{100, 100, 0, false, true}, false},
        {{100, 100, 1, true, true}, false},
        {{100, 100, 1, false, false}, false},
        {{0, 0, 2, false, true}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(skillButtonEnabled(c.s), c.enabled) << c.s.cost << " " << c.s.nowBlue << " " << c.s.uses;
    }
}

TEST(SkillButtonRules, InnerForceUpdateNeverEnables) {
    // Below the cost: the ring shows the share gathered and the button is disabled.
    SkillBlueLook look = skillBlueLook({200, 0, 1, false, true}, 50);
    EXPECT_DOUBLE_EQ(look.nowBlue, 50);
    EXPECT_TRUE(look.disable);
    EXPECT_TRUE(look.costRingVisible);
    EXPECT_DOUBLE_EQ(look.costPercent, 25);
    // Reaching the cost hides the ring but leaves enabling to the check.
    look = skillBlueLook({200, 50, 1, false, true}, 500);
    EXPECT_DOUBLE_EQ(look.nowBlue, 200);
    EXPECT_FALSE(look.disable);
    EXPECT_FALSE(look.costRingVisible);
    EXPECT_DOUBLE_EQ(look.costPercent, 100);
    // Cooling down or touch disallowed: disabled whatever the inner force.
    EXPECT_TRUE(skillBlueLook({200, 0, 1, true, true}, 500).disable);
    look = skillBlueLook({200, 0, 1, false, false}, 500);
    EXPECT_TRUE(look.disable);
    EXPECT_FALSE(look.costRingVisible);
    // No uses: disabled with both rings hidden, inner force left alone.
    look = skillBlueLook({200, 30, 0, false, true}, 500);
    EXPECT_TRUE(look.disable);
    EXPECT_TRUE(look.hideCoolDownRing);
    EXPECT_FALSE(look.costRingVisible);
    EXPECT_DOUBLE_EQ(look.nowBlue, 30);
    // Cost 0 keeps the ring hidden.
    look = skillBlueLook({0, 0, 1, false, true}, 0);
    EXPECT_FALSE(look.costRingVisible);
    EXPECT_FALSE(look.disable);
}

TEST(SkillButtonRules, StripPlaceWrapsAfterFive) {
    EXPECT_DOUBLE_EQ(stripX(-300, 0), -300);
    EXPECT_DOUBLE_EQ(stripX(-300, 4), 40);
    EXPECT_DOUBLE_EQ(stripX(-300, 5), -300);  // a sixth pick lands on the first place
}

TEST(BuffRowRules, DiffOfFullListsAgainstTheRow) {
    // Row shows 7 and 9; the new list has only 9 (with 4 s left) and a new 12.
    const BuffDiff diff = diffBuffs({7, 9}, {7, 9}, {9, 12}, {4.8, 10.2});
    EXPECT_EQ(diff.removed, std::vector<int>{7});
    ASSERT_EQ(diff.updated.size(), 1u);
    EXPECT_EQ(diff.updated[0].id, 9);
    EXPECT_EQ(diff.updated[0].seconds, 4);
    ASSERT_EQ(diff.added.size(), 1u);
    EXPECT_EQ(diff.added[0].id, 12);
    EXPECT_EQ(diff.added[0].seconds, 10);

    // An icon still entering is updated, not added again, and does not leave.
    const BuffDiff entering = diffBuffs({3}, {}, {}, {});
    EXPECT_TRUE(entering.removed.empty());
    const BuffDiff again = diffBuffs({3}, {}, {3}, {2});
    EXPECT_TRUE(again.added.empty());
    ASSERT_EQ(again.updated.size(), 1u);

    // An empty list clears the row; a short "bfs" reads as 0 s.
    EXPECT_EQ(diffBuffs({1, 2}, {1, 2}, {}, {}).removed, (std::vector<int>{1, 2}));
    EXPECT_EQ(diffBuffs({}, {}, {5}, {}).added[0].seconds, 0);
}

TEST(BuffRowRules, RowsGrowTowardTheScreenEdges) {
    EXPECT_DOUBLE_EQ(buffSlotX(true, 2), -240);
    EXPECT_DOUBLE_EQ(buffSlotX(false, 2), 240);
    EXPECT_DOUBLE_EQ(buffEntryPoint(true).x, 345);
    EXPECT_DOUBLE_EQ(buffEntryPoint(false).x, -335);
    EXPECT_DOUBLE_EQ(buffEntryPoint(false).y, -185);
    EXPECT_DOUBLE_EQ(buffDescX(true), 400);
    EXPECT_DOUBLE_EQ(buffDescX(false), -400);
}

}  // namespace
}  // namespace vek
