// The daily helper's rules as tables: the first tab, the grid, the description box, the list's
// slots and slide-outs, the rows' looks and toasts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "huodong/DailyRules.h"

namespace vek {
namespace {

using namespace daily;

// Calls the daily helper's rule functions with fixed numbers and compares their results, with no
// window or server involved. Slots count from 1 at the bottom and lie 110 units apart, and the
// same 110 returns in the content heights of the scroll and gap tests, so a new row height means
// changing several tables together. The tests share no state and do not depend on their order.
TEST(DailyRules, FirstTabIsTheTasksOnlyWithRewardsReadyAndNoGuide) {
    struct Case {
        int ready;
        bool guide;
        Tab tab;
    };
    // The tasks tab needs a count above 0 and no guide: 3 ready rewards with a guide running still
    // give the events tab, and so does a count of -2.
    for (const Case& c : {Case{1, false, Tab::Tasks}, Case{3, true, Tab::Events}, Case{0, false, Tab::Events},
                          Case{-2, false, Tab::Events}}) {
        EXPECT_EQ(firstTab(c.ready, c.guide), c.tab) << c.ready << " " << c.guide;
    }
}

// Places count from 1 while the table is indexed from 0. For i = 9, 8 % 4 = 0 gives the first
// column at x = 170, and 8 / 4 = 2 rows down gives y = 420 - 2 * 90 = 240.
TEST(DailyRules, NineEventsFillTwoRowsOfFourAndTheNinthStartsTheThird) {
    const std::vector<Point> expected = {{170, 420}, {260, 420}, {350, 420}, {440, 420}, {170, 330},
                                         {260, 330}, {350, 330}, {440, 330}, {170, 240}};
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(eventPlace(i), expected[static_cast<size_t>(i - 1)]) << i;
}

// 2592 / 288 = 9 lines' worth, so 9 * 18 + 18 = 180 just fits. 2608 gives 163 + 18 = 181, and the
// offset 180 - 181 = -1 keeps the start of the text in view.
TEST(DailyRules, TheDescriptionScrollsOnlyAbove180) {
    // One line of 18 points: H = floor(w / 288 * 18 + 18).
    const DescriptionBox at180 = descriptionBox(2592, 18);
    EXPECT_FALSE(at180.scrolls);
    EXPECT_EQ(at180.labelHeight, 180);
    EXPECT_EQ(at180.offsetY, 0);
    const DescriptionBox at181 = descriptionBox(2608, 18);
    EXPECT_TRUE(at181.scrolls);
    EXPECT_EQ(at181.labelHeight, 181);
    EXPECT_EQ(at181.offsetY, -1);
    EXPECT_FALSE(descriptionBox(0, 0).scrolls);
}

TEST(DailyRules, RowSlotsPutTheSpecialRowsAboveTheTasks) {
    struct Case {
        int tasks;
        bool sweep;
        bool card;
        int meal;
        std::optional<int> sweepSlot;
        std::optional<int> cardSlot;
        int highest;
    };
    // The meal row sits right above the tasks, at tasks + 1. The sweep and card rows stack on top
    // of it, and a hidden one leaves no hole: without the sweep row the card drops from slot 3 to
    // slot 2.
    const Case cases[] = {
        {0, true, true, 1, 2, 3, 3},
        {0, false, true, 1, std::nullopt, 2, 2},
        {0, false, false, 1, std::nullopt, std::nullopt, 1},
        {3, true, false, 4, 5, std::nullopt, 5},
        {3, false, true, 4, std::nullopt, 5, 5},
    };
    for (const Case& c : cases) {
        const RowSlots slots = rowSlots(c.tasks, c.sweep, c.card);
        EXPECT_EQ(slots.meal, c.meal);
        EXPECT_EQ(slots.sweep, c.sweepSlot);
        EXPECT_EQ(slots.monthCard, c.cardSlot);
        EXPECT_EQ(slots.highest, c.highest);
        EXPECT_EQ(slots.rows(), c.highest);
    }
    // Tasks are numbered from the top and slots from the bottom, so with 3 tasks, task 1 is in
    // slot 3. Slot 4 is 3 steps above slot 1: 55 + 3 * 110 = 385.
    const RowSlots three = rowSlots(3, false, false);
    EXPECT_EQ(three.task(1), 3);
    EXPECT_EQ(three.task(3), 1);
    EXPECT_EQ(slotPosition(1), (Point{65, 55}));
    EXPECT_EQ(slotPosition(4), (Point{65, 385}));
}

TEST(DailyRules, TheSweepRowNeedsTicketsStillToClaim) {
    EXPECT_TRUE(sweepRowShown(3, 0));
    EXPECT_FALSE(sweepRowShown(0, 0));
    EXPECT_FALSE(sweepRowShown(3, 1));
}

// Both offsets fit a view 400 high: 400 - 3 * 110 = 70 and 400 - 4 * 110 = -40. Either way the
// topmost row ends at the view's upper edge.
TEST(DailyRules, ThreeRowsDoNotScrollFourDoAndShowTheTop) {
    const ListScroll three = listScroll(3);
    EXPECT_FALSE(three.touchable);
    EXPECT_EQ(three.offsetY, 70);
    const ListScroll four = listScroll(4);
    EXPECT_TRUE(four.touchable);
    EXPECT_EQ(four.contentHeight, 440);
    EXPECT_EQ(four.offsetY, -40);
}

TEST(DailyRules, AGapMovesTheRowsAboveAndFewerThanFourGoBackToTheTop) {
    // Four rows, the second claimed: rows 3 and 4 move down, three are left.
    const GapPlan plan = gapPlan(2, 4, {1, 3, 4}, {}, 440, -40, 3);
    EXPECT_EQ(plan.moved, (std::vector<int>{3, 4}));
    EXPECT_EQ(plan.contentHeight, 330);
    EXPECT_TRUE(plan.shiftOffset);
    EXPECT_TRUE(plan.backToTop);
    EXPECT_EQ(plan.topOffsetY, 70);
    // Six rows at offset 0, the top one claimed: nothing above it moves, five are left.
    const GapPlan top = gapPlan(6, 6, {1, 2, 3, 4, 5}, {}, 660, 0, 5);
    EXPECT_TRUE(top.moved.empty());
    EXPECT_FALSE(top.shiftOffset);
    EXPECT_FALSE(top.backToTop);
    // A row that is leaving itself does not move; rows already gone are skipped.
    const GapPlan overlapping = gapPlan(2, 5, {1, 4, 5}, {4}, 550, -150, 4);
    // Slot 3 is already missing and slot 4 is in the leaving list, so above the gap at 2 just slot
    // 5 is left to move.
    EXPECT_EQ(overlapping.moved, (std::vector<int>{5}));
}

// A task is claimable when got reaches need, so 0/0 counts as done and -3 passes -5. The progress
// text depends on got alone and is left out when got is negative.
TEST(DailyRules, TaskProgressDecidesClaimOrGoTo) {
    struct Case {
        int got;
        int need;
        bool claimable;
        const char* title;
        std::optional<std::string> progress;
    };
    const Case cases[] = {
        {0, 0, true, "领 取", "0/0"},
        {7, 5, true, "领 取", "7/5"},
        {4, 5, false, "前 往", "4/5"},
        {-1, 5, false, "前 往", std::nullopt},
        {-3, -5, true, "领 取", std::nullopt},
    };
    for (const Case& c : cases) {
        const TaskLook look = taskLook(c.got, c.need);
        EXPECT_EQ(look.claimable, c.claimable) << c.got << "/" << c.need;
        EXPECT_EQ(look.title, c.title);
        EXPECT_EQ(look.progress, c.progress);
    }
}

// States 0 and 2 carry their own title and switch the button off. Other values, such as 1 and the
// unlisted 5, give no title and leave it enabled. The sweep and month card rows glow even in
// states where the meal row does not.
TEST(DailyRules, TheMealRowsStateGivesItsTitleButtonAndGlow) {
    struct Case {
        int state;
        std::optional<std::string> title;
        bool enabled;
        bool glow;
    };
    for (const Case& c : {Case{0, "时间未到", false, false}, Case{2, "已 领 取", false, false}, Case{1, std::nullopt, true, true},
                          Case{5, std::nullopt, true, true}}) {
        const EatLook look = eatStateLook(c.state);
        EXPECT_EQ(look.title, c.title) << c.state;
        EXPECT_EQ(look.enabled, c.enabled);
        EXPECT_EQ(eatGlow(kMeal, c.state), c.glow);
    }
    EXPECT_TRUE(eatGlow(kSweep, 0));
    EXPECT_TRUE(eatGlow(kMonthCard, 2));
}

TEST(DailyRules, Toasts) {
    EXPECT_EQ(eatToast(kMeal, 50), "获得 50 点体力");
    EXPECT_EQ(eatToast(kSweep, 3), "获得 3 扫荡卷");
    EXPECT_EQ(eatToast(kMonthCard, kMonthCardGold), "获得 120 元宝");
    EXPECT_EQ(taskToast(500, 2000), "获得经验 ： 500  获得铜钱：2000");
}

}  // namespace
}  // namespace vek
