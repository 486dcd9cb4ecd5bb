// The sign-in rules as tables: day states, what a sign-in pays, amounts, the countdown and the
// online-gift panel.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "sign/SignRules.h"

namespace vek {
namespace {

using namespace sign;

TEST(SignRules, DayStatesFollowTheMonthsAndTodaysCounts) {
    struct Case {
        int month;
        int today;
        int entryVip;  // of the entry at index month - 1 (today's)
        int vip;
        std::vector<int> states;  // indices 0 to 5
    };
    const Case cases[] = {
        // Not signed today: taken, taken, taken, claimable, locked...
        {3, 0, 0, 0, {0, 0, 0, 2, 1, 1}},
        // Signed once on a VIP-2 entry: below the level the double waits, at it it can be claimed.
        {3, 1, 2, 1, {0, 0, 3, 1, 1, 1}},
        {3, 1, 2, 2, {0, 0, 2, 1, 1, 1}},
        // The double paid.
        {3, 2, 2, 2, {0, 0, 0, 1, 1, 1}},
        // A plain entry signed.
        {3, 1, 0, 5, {0, 0, 0, 1, 1, 1}},
        {0, 0, 0, 0, {2, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 6; ++i) {
            const int entryVip = i == c.month - 1 ? c.entryVip : 0;
            EXPECT_EQ(dayState(i, c.month, c.today, entryVip, c.vip), c.states[static_cast<size_t>(i)])
                << "month " << c.month << " today " << c.today << " vip " << c.vip << " index " << i;
        }
    }
    // Month counts at the ends of the int range: no day is past a count below the calendar.
    EXPECT_EQ(dayState(0, INT_MIN, 1, 0, 0), statusNo);
    EXPECT_EQ(dayState(INT_MAX, INT_MAX, 1, 0, 0), statusNo);
    EXPECT_EQ(dayState(0, INT_MAX, 1, 0, 0), statusHave);
}

TEST(SignRules, ASignInPaysSingleDoubleOrTheSecondHalf) {
    struct Case {
        int entryVip;
        int todayNow;
        int todayAtBuilding;
        long long paid;
        int state;
    };
    const Case cases[] = {
        {0, 1, 0, 5, statusHave},  // plain entry
        {3, 2, 0, 10, statusHave}, // VIP entry at the level: double at once
        {3, 2, 1, 5, statusHave},  // the second half after a single payment
        {3, 1, 0, 5, statusVip},   // below the level: single, the double waits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(signedAmount(5, c.entryVip, c.todayNow, c.todayAtBuilding), c.paid);
        EXPECT_EQ(stateAfterSign(c.entryVip, c.todayNow), c.state);
    }
    EXPECT_EQ(stateAfterSign(0, 0), statusAni) << "no push yet: the cell waits";
    EXPECT_EQ(signToast("金创药", 10), "获得 金创药 10");
}

TEST(SignRules, AmountsAndTheCountdown) {
    EXPECT_EQ(amountText(10000), "1万");
    EXPECT_EQ(amountText(25000), "2万");
    EXPECT_EQ(amountText(9999), "9999");
    EXPECT_EQ(countdownText(65), "01 : 05");
    EXPECT_EQ(countdownText(3599), "59 : 59");
    EXPECT_EQ(countdownText(6000), "100 : 00");
    EXPECT_EQ(countdownText(0), "00 : 00");
}

TEST(SignRules, TheMonthTableIsBounded) {
    const Value table = Value::array().append(Value::object().set("goodsId", 1)).append(Value::object().set("goodsId", 2));
    EXPECT_EQ(monthDays(table), 2);
    EXPECT_TRUE(monthEntry(table, 1).isObject());
    EXPECT_TRUE(monthEntry(table, 2).isNull());
    EXPECT_TRUE(monthEntry(table, -1).isNull());
    EXPECT_EQ(monthDays(Value()), 0);
    EXPECT_EQ(monthDays(Value::object()), 0);
}

TEST(SignRules, TheGiftPanel) {
    const GiftPanel received = giftPanel(1, 30);
    EXPECT_TRUE(received.stamp);
    EXPECT_TRUE(received.zeroLabels);
    EXPECT_FALSE(received.claimShown || received.countdownShown || received.glow || received.timerRuns);
    const GiftPanel due = giftPanel(0, 0);
    EXPECT_TRUE(due.claimShown && due.glow);
    EXPECT_FALSE(due.countdownShown || due.timerRuns || due.stamp);
    const GiftPanel waiting = giftPanel(0, 65);
    EXPECT_TRUE(waiting.countdownShown && waiting.timerRuns);
    EXPECT_FALSE(waiting.claimShown || waiting.glow || waiting.stamp);
}

}  // namespace
}  // namespace vek
