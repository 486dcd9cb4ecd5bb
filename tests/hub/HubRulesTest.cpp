/*
 * Pins the hub rules that take plain values and return a decision, a text or a layout, so no
 * HubWorld is built here. A gate answers nullopt when its button may open and otherwise the text
 * to show the player.
 */
#include "hub/HubRules.h"

#include <gtest/gtest.h>

#include "hub/HubFixtures.h"
#include "hub/HubLayoutRules.h"

namespace vek {
namespace {

TEST(HubGates, ButtonsOpenOrExplainThemselves) {
    EXPECT_EQ(moneyBowlGate(1012), std::optional<std::string>("此功能暂未开放"));
    EXPECT_EQ(moneyBowlGate(1013), std::nullopt);
    EXPECT_EQ(rechargeGate(false), std::optional<std::string>("充值系统暂未开放"));
    EXPECT_EQ(rechargeGate(true), std::nullopt);
    EXPECT_EQ(contestGate(0), std::optional<std::string>("武林大会转职后开启"));
    EXPECT_EQ(contestGate(1), std::nullopt);
    EXPECT_EQ(contestGate(2), std::nullopt);
}

TEST(HubGreeting, OncePerLoginAtTheFirstEntryNotAfterAFight) {
    EXPECT_TRUE(greetsWithEvents(0, false));
    EXPECT_FALSE(greetsWithEvents(0, true));  // back from a fight: no greeting
    EXPECT_FALSE(greetsWithEvents(1, false));  // and none at a later build either
}

TEST(HubLevelUp, DueOnlyAfterAShownLevelRoseOutsideAGuide) {
    struct Case {
        int last, level;
        bool guide, due;
    };
    // A last level of -1 means none was recorded yet, while 0 is an ordinary earlier level, so 0
    // to 1 is due. An unchanged level and a fall from 14 to 13 are not.
    const Case cases[] = {
        {-1, 12, false, false},  // the first call after login only records
        {12, 13, false, true},  {12, 13, true, false}, {13, 13, false, false},
        {14, 13, false, false}, {0, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.last << " -> " << c.level << (c.guide ? " guide" : ""));
        EXPECT_EQ(levelUpDue(c.last, c.level, c.guide), c.due);
    }
}

TEST(HubLevelUp, EnergyBeforeIsThirtyPerLevelGained) {
    // Two levels gained take 2 * 30 off the current energy: 150 - 60 = 90. The third check shows
    // that the result is not held at zero.
    EXPECT_EQ(energyBeforeLevelUp(150, 9, 11), 90);
    EXPECT_EQ(energyBeforeLevelUp(30, 1, 2), 0);
    EXPECT_EQ(energyBeforeLevelUp(10, 5, 7), -50);  // derived, not remembered
}

TEST(HubExp, BarPercentAndText) {
    const ExpBar half = expBarOf(50, 200);
    EXPECT_DOUBLE_EQ(half.percent, 25.0);
    EXPECT_EQ(half.text, "50/200");
    // With nothing required the percentage is 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(expBarOf(50, 0).percent, 0.0);
    EXPECT_EQ(expBarOf(0, 0).text, "0/0");
}

TEST(HubSettings, ShowPlayerCountIsBroughtIntoRange) {
    EXPECT_EQ(clampShowPlayer(kShowPlayerDefault), 10);
    EXPECT_EQ(clampShowPlayer(80), 50);
    EXPECT_EQ(clampShowPlayer(-3), 0);
    EXPECT_EQ(clampShowPlayer(50), 50);
}

TEST(HubMenuLayout, OpeningMovesEveryButtonToItsSlotInTurn) {
    // The height differs per slot, so a move computed for the wrong slot fails on both its target
    // and its start.
    auto slotAt = [](int slot) { return Point{800.0, 100.0 + 60.0 * slot}; };
    const std::vector<MenuMove> moves = menuOpenMoves(3, 960, slotAt);
    ASSERT_EQ(moves.size(), 3u);
    // Three buttons skip slot 1. Each move lasts 0.05 s longer than the one before, so the buttons
    // arrive one after another. They start at 960 + 50 and close to 960 + 30.
    const int slots[] = {3, 2, 0};
    const double durations[] = {0.05, 0.10, 0.15};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(moves[i].slot, slots[i]);
        EXPECT_NEAR(moves[i].duration, durations[i], 1e-9);
        EXPECT_EQ(moves[i].target, slotAt(slots[i]));
        EXPECT_EQ(moves[i].start, (Point{1010, slotAt(slots[i]).y}));
    }
    EXPECT_TRUE(menuOpenMoves(0, 960, slotAt).empty());
    EXPECT_EQ(menuCloseMove(960, 333).target, (Point{990, 333}));
}

TEST(HubMenuLayout, BarsHoldFourLeftAndSixRight) {
    ASSERT_EQ(leftBarPlaces().size(), 4u);
    EXPECT_EQ(leftBarPlaces().front(), (Point{260, 539}));
    EXPECT_EQ(leftBarPlaces().back(), (Point{470, 539}));
    ASSERT_EQ(rightBarPlaces().size(), 6u);
    EXPECT_EQ(rightBarPlaces().front(), (Point{915, 590}));
    EXPECT_EQ(rightBarPlaces().back(), (Point{550, 590}));
}

}  // namespace
}  // namespace vek
