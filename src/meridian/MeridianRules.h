#pragma once
// What the meridian window decides, over plain data: the current meridian, the selected
// meridian's numbers, the point countdown, and the realm tab's numbers, protection and raise
// road. Rows of "jingmai.data" and "jingjie.data" are read through rowOf: a level past the
// table (or below 0) reads as an absent row, whose numbers are 0.

#include <array>
#include <optional>
#include <string>

#include "host/base/Value.h"

namespace vek {

constexpr int kPositions = 9;
constexpr int kMeridianCap = 100;
constexpr int kRealmCap = 20;
using Levels = std::array<int, kPositions>;

// Nine levels of a pushed list; a missing or mistyped position reads 0. Levels are kept as
// they come within ±1,000,000 (beyond that 0), so arithmetic on them cannot overflow.
Levels levelsOf(ValueRef list);

// Row `level` of a level table; null for a level past the table or below 0.
ValueRef rowOf(ValueRef table, int level);
// Element `position` of row `level` "attr"; 0 when absent.
int meridianBonus(ValueRef jingmai, int level, int position);
// The next level of a raise: level + 1, or level itself at the cap and above.
int nextLevel(int level, int cap);

// The meridians as the tab shows them.
struct MeridianOrder {
    int curLv = 0;                      // the highest level
    int curPos = 0;                     // the meridian to raise next
    std::array<bool, kPositions> marked{};  // already raised to the highest level
};
MeridianOrder meridianOrder(const Levels& mai);

// The selected meridian's numbers.
struct MeridianView {
    int level = 0;
    int next = 0;
    int bonus = 0;      // 0 at level 0
    int nextBonus = 0;
    int cost = 0;       // "qi" of the next row
    bool canRaise = false;  // the selected meridian is the current one
};
MeridianView meridianView(ValueRef jingmai, const Levels& mai, int selected, int current);

// The next-point time: kept while it has not passed, otherwise read again from "xiulianCD"
// (absent, "" or unreadable: 0).
long long refreshCdTime(long long cdTime, long long serverTime, const std::optional<std::string>& xiulianCD);

// The points line of the tab.
struct PointsView {
    bool raiseShown = false;  // else the buy button
    bool countdownShown = false;
    std::string countdown;  // "m:s", each without a leading zero; "" when not shown
    bool clearsCdTime = false;  // no next point is awaited: cdTime goes back to 0
};
PointsView pointsView(int points, long long cdTime, long long serverTime);
// Seconds left as "m:s" (65 → "1:5"); a time that has passed shows "0:0".
std::string countdownText(long long secondsLeft);

// --- Realms

// A per-10000 value as a percent, without trailing zeros: 150 → "1.5%", 200 → "2%", 855 → "8.55%".
std::string percentText(long long perTenThousand);
// Protection may be bought for the next raise: the level is above 0 and below the cap, and
// row level + 1 "isDown" is true.
bool protectionAvailable(ValueRef jingjie, int level);

// The selected realm's numbers.
struct RealmView {
    int level = 0;
    int next = 0;
    int bonus = 0;      // "raise" of row level (0 at level 0)
    int nextBonus = 0;  // "raise" of row next
    int rate = 0;       // "probability" of row next
    int goods = 0;      // "propId" of row next
    int need = 0;       // "count" of row next
    int protectGold = 0;  // "gold" of row level + 1
    bool protectable = false;
    bool canRaise = false;  // below the cap
};
RealmView realmView(ValueRef jingjie, int level);

// What a touch of the raise button does.
enum class RaiseRoad { ShortOfGoods, Reminder, PriceDialog, Straight };
// `switchOn` is the selected realm's protection switch; it counts as on only while protection
// is available, so a raise that cannot fall never pays for it.
RaiseRoad raiseRoad(int need, int own, bool protectable, bool reminderOn, bool switchOn);
// "baohu" of the raise request.
inline int protectFlag(bool protectable, bool switchOn) { return protectable && switchOn ? 1 : 0; }

// The reply's flag that a failed raise lowered the realm: "isDown", else "isDown " with its
// blank; absent or not a boolean reads false.
bool replyFell(ValueRef reply);

// The outcome text key of a raise answered with result 0.
const char* outcomeKey(ValueRef reply);

}  // namespace vek
