/*
 * Turns plain values and reply data into decisions for a screen: layout, prices, goods, positions
 * and follow-ups. The functions keep no state and touch no nodes, so the same input gives the same
 * result. Cells and stars both get their coordinates from placeRow, which centres a row on x 480.
 */
#include "wuxue/CanWuRules.h"

#include <algorithm>

namespace vek::canwu {

namespace {

constexpr double kCentreX = 480;
constexpr double kSingleY = 260;
constexpr double kTopRowY = 300;
constexpr double kBottomRowY = 160;
constexpr double kOtherSpacing = 140;
constexpr size_t kRowWidth = 5;
constexpr double kStarSpacing = 50;
constexpr double kStarY = 180;

int price(ValueRef table, const char* key) { return table[key].isInt() ? table[key].asInt() : 0; }

// `count` cells on one row at `y`, `spacing` apart and centred.
void placeRow(std::vector<Point>& out, size_t count, double spacing, double y) {
    // The count must be at least 1, since count - 1 would wrap at 0; callers handle that case
    // first. Five cells 140 apart start at 480 - 140 * 4 / 2 = 200 and end at 760.
    const double first = kCentreX - spacing * static_cast<double>(count - 1) / 2;
    for (size_t i = 0; i < count; ++i) out.push_back({first + spacing * static_cast<double>(i), y});
}

}  // namespace

Layout layoutFor(int vip, bool guideRunning) {
    return vip >= kVipLayoutLevel && !guideRunning ? Layout::Vip : Layout::Plain;
}

const char* layoutFile(Layout layout) { return layout == Layout::Vip ? kVipLayout : kPlainLayout; }

Prices readPrices(ValueRef table) {
    return Prices{price(table, "1"), price(table, "2"), price(table, "3"), price(table, "4"), price(table, "5")};
}

FreeDraw freeDrawState(long long freeAt, long long serverTime) {
    // A free time of 1000 against a server time of 940 gives a countdown of 60.
    if (freeAt < serverTime) return FreeDraw{true, 0};
    return FreeDraw{false, freeAt - serverTime};
}

int featuredGoodsForTag(const Featured& featured, int tag) {
    if (tag == 100) return featured.month;
    const int position = tag - 101;
    // Tag 103 gives position 2. Tags below 101 give a negative position, which must be rejected
    // before the cast to an unsigned index.
    if (position >= 0 && position < static_cast<int>(kDayGoods)) return featured.day[static_cast<size_t>(position)];
    return 0;
}

DrawnList readDrawnGoods(ValueRef list) {
    DrawnList out;
    if (!list.isArray()) return out;
    out.listed = list.size();
    // The limit counts accepted goods, not entries read, so skipped entries do not use up places.
    for (size_t i = 0; i < list.size() && out.goods.size() < kMaxRevealed; ++i) {
        const ValueRef entry = list[i];
        if (!entry.isObject()) continue;
        const int num = entry["num"].isInt() ? entry["num"].asInt() : 0;
        if (num <= 0) continue;
        // An entry with a positive count but no integer id is kept, with id 0.
        out.goods.push_back(DrawnGoods{entry["goodsId"].isInt() ? entry["goodsId"].asInt() : 0, num});
    }
    return out;
}

std::vector<Point> cellPositions(size_t count) {
    std::vector<Point> out;
    if (count == 0) return out;
    if (count == 1) {
        out.push_back({kCentreX, kSingleY});
    } else if (count == 6) {
        // Six has its own case because the general rule would split it five and one. Each row
        // stands at x 300, 480 and 660.
        placeRow(out, 3, 180, kTopRowY);
        placeRow(out, 3, 180, kBottomRowY);
    } else if (count <= kRowWidth) {
        placeRow(out, count, kOtherSpacing, kSingleY);
    } else {
        // Ten is two full rows of five; the others fill the top row first.
        placeRow(out, kRowWidth, kOtherSpacing, kTopRowY);
        // Here count is above 5, so the subtraction cannot wrap, and the cap keeps the row within
        // five. Seven cells put two below, at x 410 and 550.
        placeRow(out, std::min(count, kMaxRevealed) - kRowWidth, kOtherSpacing, kBottomRowY);
    }
    return out;
}

bool isFragmentGoods(int goodsId) { return goodsId >= 7000 && goodsId < 8000; }

std::string cellIconFrame(int goodsId, int iconId) {
    if (iconId <= 0) return "";
    const std::string name = std::to_string(iconId) + ".png";
    // Goods 7001 with icon 12 gives "ico_12.png"; goods 8000 with the same icon gives "12.png".
    return isFragmentGoods(goodsId) ? "ico_" + name : name;
}

std::vector<Point> starPositions(int quality) {
    std::vector<Point> out;
    // Quality 3 gives stars at x 430, 480 and 530; a negative quality becomes 0 and gives none.
    const int stars = std::clamp(quality, 0, kMaxStars);
    if (stars > 0) placeRow(out, static_cast<size_t>(stars), kStarSpacing, kStarY);
    return out;
}

Shortage shortageFollowUp(const std::string& desp, int questId) {
    // The whole text must match exactly; any difference in wording or encoding falls through to
    // Other.
    if (desp == "你的元宝不足!") return Shortage::Gold;
    if (desp == "你的阅历值不足!") return Shortage::Points;
    if (desp == "你的铜钱不足!") return questId >= kMoneyBowlQuest ? Shortage::Copper : Shortage::CopperClosed;
    return Shortage::Other;
}

GuideStep guideAfterReveal(int stage) {
    if (stage == 1) return GuideStep{"43", 2};
    if (stage == 2) return GuideStep{"44|25|10", 0};
    return GuideStep{"", 0};
}

}  // namespace vek::canwu
