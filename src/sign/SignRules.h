#pragma once
// The sign-in window's rules as plain functions: a day's state from the month's and today's
// counts, the amount a sign-in pays, the texts of amounts and of the countdown, and the look of
// the online-gift panel. The month's table is the hub's rule (monthOfServerTime,
// signInTableName), so the window and the hub's sign-in dot read one table.

#include <string>

#include "host/base/Value.h"

namespace vek::sign {

// Day states.
inline constexpr int statusHave = 0;  // reward taken
inline constexpr int statusNo = 1;    // not reachable today
inline constexpr int statusOK = 2;    // can be claimed now
inline constexpr int statusVip = 3;   // signed once; the double needs a higher VIP level
inline constexpr int statusAni = 4;   // claim under way

// The state of the day of 0-based `index` with M sign-ins this month, today's count T, the
// entry's "vIPLev" L and the player's VIP level V.
int dayState(int index, int monthCount, int todayCount, int entryVip, int vip);

// The state the signed cell takes once the sign-in is through, by today's count then.
int stateAfterSign(int entryVip, int todayCount);

// What the finished sign-in paid: doubled for a VIP entry paid double at once (today's count
// 2 now, not 1 when the calendar was built).
long long signedAmount(long long goodsNum, int entryVip, int todayCount, int todayAtBuilding);

// "获得 " + name + " " + amount.
std::string signToast(const std::string& goodsName, long long amount);

// A day cell's amount: 10000 and more as ten-thousands followed by "万".
std::string amountText(long long amount);

// Minutes and seconds, each at least two digits, joined by " : ".
std::string countdownText(long long seconds);

// The month table's entry `index`; null past the table or for a table that is no array.
ValueRef monthEntry(ValueRef table, int index);
// The number of days the calendar shows (0 for a missing table), bounded.
int monthDays(ValueRef table);

// The online-gift panel: r the received flag, the countdown in seconds.
struct GiftPanel {
    bool claimShown = false;    // the claim button shown and enabled
    bool countdownShown = false; // the countdown and its caption
    bool glow = false;
    bool stamp = false;         // all received
    bool timerRuns = false;
    bool zeroLabels = false;    // "X 0" in the money and card labels
};
GiftPanel giftPanel(int isReceive, long long countdown);

inline constexpr int kMostDays = 62;

}  // namespace vek::sign
