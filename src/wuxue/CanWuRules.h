#pragma once
// The decisions of the comprehension screen as free functions over plain data: which layout,
// the prices, the free gold draw, the featured goods, the goods a draw reply names, where
// their cells stand, the stars of a new-art card, the follow-up of a refused draw and the
// guide step after a reveal.

#include <array>
#include <string>
#include <vector>

#include "host/base/Value.h"
#include "host/engine/Geometry.h"

namespace vek::canwu {

inline constexpr const char* kPlainLayout = "wu/b_canwu2.ccbi";
inline constexpr const char* kVipLayout = "wu/b_canwu3.ccbi";
inline constexpr int kVipLayoutLevel = 10;

enum class Layout { Plain, Vip };
// The VIP layout from VIP 10 on, and never while a tutorial guide runs.
Layout layoutFor(int vip, bool guideRunning);
const char* layoutFile(Layout layout);

// "canWu.data": the prices under "1" to "5" (a missing or mistyped one reads as 0).
struct Prices {
    int copperOne = 0;
    int copperTen = 0;
    int goldOne = 0;
    int goldTen = 0;
    int vipBuy = 0;
    bool operator==(const Prices&) const = default;
};
Prices readPrices(ValueRef table);

// The gold single draw: free once its free time is earlier than the server time; otherwise
// the seconds from the server time to the free time are counted down (0 when they are equal).
struct FreeDraw {
    bool free = false;
    long long countdown = 0;
    bool operator==(const FreeDraw&) const = default;
};
FreeDraw freeDrawState(long long freeAt, long long serverTime);

// The featured goods of the VIP layout: the month's goods and the day's three (0 for none).
// A goods shows only when its id is above 0 and its record's "iconId" is above 0. The day
// list is read at positions 0 to 2; a list that is absent or not a list shows no day goods.
inline constexpr size_t kDayGoods = 3;
struct Featured {
    int month = 0;
    std::array<int, kDayGoods> day{};
    bool operator==(const Featured&) const = default;
};
// `iconOf` gives a goods id's record "iconId" (0 when it has none).
template <class IconOf>
Featured featuredGoods(int monthId, ValueRef dayList, IconOf iconOf);
// The goods a long press on a featured button of `tag` shows: 100 the month's, 101 to 103 the
// day's; 0 for any other tag.
int featuredGoodsForTag(const Featured& featured, int tag);

// One goods of a draw reply's "canWuGoods", in reveal order.
struct DrawnGoods {
    int goodsId = 0;
    int num = 0;
    bool operator==(const DrawnGoods&) const = default;
};
// A reply reveals at most this many goods (no draw yields more).
inline constexpr size_t kMaxRevealed = 10;
struct DrawnList {
    std::vector<DrawnGoods> goods;  // at most kMaxRevealed
    size_t listed = 0;              // entries the reply listed, the unreadable ones included
};
// "canWuGoods": entries that are no object, or whose count is 0 or below, are left out;
// past kMaxRevealed the rest is dropped. Anything that is no list gives none.
DrawnList readDrawnGoods(ValueRef list);

// Where the cell of each goods stands on the 960 × 640 screen, in reveal order: one at
// (480, 260); six in two rows of three; ten in two rows of five; any other count in rows of at
// most five, 140 apart and centred, the top row filled first (one row at y 260, two at y 300
// and 160).
std::vector<Point> cellPositions(size_t count);

// The cell of goods `goodsId` is a fragment (the "ico_" icon and the fragment badge).
bool isFragmentGoods(int goodsId);
// The icon frame of a cell; "" when the record has no "iconId".
std::string cellIconFrame(int goodsId, int iconId);

// The stars of a new-art card: "quality" stars (at most kMaxStars), 50 apart and centred on
// x 480, at y 180.
inline constexpr int kMaxStars = 9;
std::vector<Point> starPositions(int quality);

// What a refused draw leads to, by its "desp" (UTF-8).
enum class Shortage {
    Gold,         // "你的元宝不足!": the recharge question
    Points,       // "你的阅历值不足!": the question that walks to the current stage
    Copper,       // "你的铜钱不足!" from quest 1013: the money bowl question
    CopperClosed, // the same below quest 1013: the feature-closed toast
    Other,        // a toast of the text
};
inline constexpr int kMoneyBowlQuest = 1013;
Shortage shortageFollowUp(const std::string& desp, int questId);

// The guide after a reveal is tapped away: stage 1 starts "43" and goes to 2, stage 2 starts
// "44|25|10" and goes to 0; stage 0 starts nothing.
struct GuideStep {
    std::string guide;  // "" for none
    int next = 0;
    bool operator==(const GuideStep&) const = default;
};
GuideStep guideAfterReveal(int stage);

template <class IconOf>
Featured featuredGoods(int monthId, ValueRef dayList, IconOf iconOf) {
    Featured featured;
    const auto shown = [&](int id) { return id > 0 && iconOf(id) > 0 ? id : 0; };
    featured.month = shown(monthId);
    if (!dayList.isArray()) return featured;
    for (size_t i = 0; i < kDayGoods && i < dayList.size(); ++i) {
        const ValueRef id = dayList[i];
        featured.day[i] = id.isInt() ? shown(id.asInt()) : 0;
    }
    return featured;
}

}  // namespace vek::canwu
