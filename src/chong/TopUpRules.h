#pragma once
// The rules of the two gold top-ups: the price of the next energy purchase and the money
// bowl's state, texts and look.

#include <string>

#include "host/base/Value.h"

namespace vek::chong {

// The price of the next energy purchase: the integer at the member of "energycost.data" named
// by the day's purchases so far + 1; 0 when the table has no such member.
int energyPrice(ValueRef costs, int boughtToday);

// The money bowl's state as a reply of 110 or 111 gives it; members absent or not integers
// read as 0.
struct BowlInfo {
    int maxNum = 0;  // uses a day
    int num = 0;     // uses left today
    int gold = 0;    // gold the next draw costs
    int money = 0;   // copper the next draw gives before any multiplier
};
BowlInfo readBowlInfo(ValueRef reply);

// The uses label: "left/per day", "0/per day" when none are left.
std::string bowlUsesText(const BowlInfo& info);
bool bowlHasUses(const BowlInfo& info);

inline constexpr const char* kTextBowlDraw = "招财";
inline constexpr const char* kTextLookVip = "查看VIP";

// The toast of a draw: "获得<copper>铜钱", with " X <multiplier>" for a multiplier other than
// 0 and 1. `copper` is the copper the bowl showed before the draw.
std::string bowlDrawToast(int copper, int multiplier);

}  // namespace vek::chong
