#pragma once
// The three mode shops (the arena's prestige shop, the trial's dragon-scale shop and the
// contest shop) are one family; every way in which they differ is a row of ShopTable, and the
// screens read it instead of branching on the shop. The reading of replies, the grid, the
// next-renewal text and the sold-out look are plain functions over that table.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "host/base/Value.h"
#include "host/engine/Geometry.h"

namespace vek::modeshop {

enum class ShopKind { Prestige, DragonScale, Contest };

// Where a cell's sold-out mark goes.
enum class MarkOn { Picture, Button };

struct ShopTable {
    ShopKind kind;
    const char* shopLayout;
    const char* cellLayout;
    const char* buyLayout;
    const char* confirmLayout;
    // The content rectangle's insets from "mainBg" (each side); none for a modal shop.
    std::optional<Size> contentInset;
    int listCmd;
    int refreshCmd;
    int buyCmd;
    const char* currencyKey;
    const char* priceKey;
    bool readsR;
    // A new list removes every cell and builds them again (else refilled by position).
    bool rebuildsCells;
    // The next-renewal label is set at every build of the cells (else once, at opening).
    bool labelAtEveryBuild;
    // A refused list toasts only with "result" 1 (else never).
    bool toastsRefusedListAtOne;
    // A refused refresh toasts always (else as a refused list).
    bool toastsRefusedRefresh;
    // A refused buy asks for the list again.
    bool requestsListAfterFailedBuy;
    MarkOn markOn;
    // What the count label shows on a sold-out cell.
    const char* soldOutCount;
};

const ShopTable& shopTableOf(ShopKind kind);

// One offer of a list reply's "shopList".
struct ShopOffer {
    int flag = 0;  // position in the reply's list, from 0; the buy's "pid"
    int id = 0;    // goods id
    int p = 0;     // price
    int c = 0;     // count
    int r = 0;
    int b = 0;     // 0 on sale, else sold out
    bool operator==(const ShopOffer&) const = default;
};

struct ShopList {
    int amount = 0;   // the player's amount of the shop's currency
    int refresh = 0;  // the refresh cost
    std::vector<ShopOffer> offers;
};

// At most this many offers are read from a reply.
inline constexpr size_t kMaxOffers = 60;
inline constexpr int kPlaceholderGoods = 2118;
inline constexpr int kPlaceholderPrice = 10;
inline constexpr int kPlaceholderCount = 10;
inline constexpr Point kPlaceholderPosition{-130, -500};
inline constexpr const char* kSoldOutMark = "sign_soldout.png";
inline constexpr const char* kFragmentBadge = "sign_suipian.png";
inline constexpr double kFragmentBadgeScale = 0.5;
inline constexpr double kDescriptionWidth = 290;
// The grid: three cells a row.
inline constexpr int kColumns = 3;
inline constexpr double kColumnStep = 190;
inline constexpr double kRowStep = 150;

inline constexpr const char* kTextToday9 = "今日9点";
inline constexpr const char* kTextToday21 = "今日21点";
inline constexpr const char* kTextTomorrow9 = "明日9点";

// "result" of a reply; 1 (refused) when missing or not an integer.
int resultOf(ValueRef reply);
// The offers of a "shopList", each flagged with its position in the reply; none when it is no
// list; an element that is not an object gives no offer.
std::vector<ShopOffer> shopOffersOf(ValueRef shopList, const ShopTable& table);
// The amount under the shop's currency key; absent when the reply lacks it.
std::optional<int> amountOf(ValueRef reply, const ShopTable& table);
// A list or refresh reply read into a list; a missing amount keeps `shownAmount`.
ShopList shopListOf(ValueRef reply, const ShopTable& table, int shownAmount);

// The 1-based position of the offer with `flag`; 0 when none has it.
size_t positionOfFlag(const std::vector<ShopOffer>& offers, int flag);

// The next-renewal text for a local hour.
std::string renewalText(int localHour);

// Where the cell of the offer at `index` (from 0) stands in a goods area of `area`: three to
// a row, left to right, rows from the top down.
struct GridSlot {
    int column = 0;
    int row = 0;
    bool operator==(const GridSlot&) const = default;
};
GridSlot gridSlotOf(size_t index);
Point gridPosition(size_t index, const Size& area);

// The look of a cell: on sale or sold out, in a shop.
struct CellLook {
    bool buttonEnabled = true;
    bool gray = false;
    bool markOnPicture = false;
    bool markOnButton = false;
    std::optional<std::string> countText;  // set when the look overwrites the count
    bool operator==(const CellLook&) const = default;
};
CellLook cellLookOf(const ShopTable& table, bool onSale);

// The picture's frame of a goods: "iconId" with ".png", "ico_" before it for fragments.
std::string goodsFrame(int goodsId, int iconId);
bool isFragment(int goodsId);

}  // namespace vek::modeshop
