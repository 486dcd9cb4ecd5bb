/*
 * Holds the three shops' tables and the functions that work from them without state. Replies pass
 * through shopListOf, which gathers the amount, refresh cost and offers under the keys of the
 * shop's table; a missing value falls back to a default instead of failing. The remaining
 * functions turn an hour, an index, a sale state or a goods id into what a cell or label shows.
 */
#include "arena/ModeShopRules.h"

#include <algorithm>

namespace vek::modeshop {

namespace {

// The values are positional and must follow the field order of ShopTable; the row of true and
// false is easy to shift by one.
constexpr ShopTable kPrestige{
    ShopKind::Prestige,
    "arena/c_jjc_shop.ccbi",
    "arena/c_jjc_shop_single.ccbi",
    "arena/c_jjc_iteminfo.ccbi",
    "arena/c_jjc_shuaxin.ccbi",
    Size{20, 30},
    476,
    477,
    478,
    "prestige",
    "p",
    true,
    true,
    true,
    true,
    false,
    true,
    MarkOn::Picture,
    " ",
};

constexpr ShopTable kDragonScale{
    ShopKind::DragonScale,
    "bronzeMan/c_tongren_shop.ccbi",
    "bronzeMan/c_tongren_shop_single.ccbi",
    "bronzeMan/c_tongren_iteminfo.ccbi",
    "bronzeMan/c_tongren_shuaxin.ccbi",
    std::nullopt,
    484,
    485,
    486,
    "longlin",
    "l",
    true,
    false,
    false,
    false,
    true,
    false,
    MarkOn::Button,
    "",
};

// The commands stand in the order list, refresh, buy, so here the refresh is 504 and the buy 503.
constexpr ShopTable kContest{
    ShopKind::Contest,
    "wudou/c_wudou_shop.ccbi",
    "wudou/c_wudou_shop_single.ccbi",
    "wudou/c_wudou_iteminfo.ccbi",
    "wudou/c_wudou_shuaxin.ccbi",
    Size{30, 20},
    502,
    504,
    503,
    "wudou",
    "w",
    false,
    false,
    false,
    false,
    true,
    false,
    MarkOn::Button,
    "",
};

}  // namespace

const ShopTable& shopTableOf(ShopKind kind) {
    switch (kind) {
        case ShopKind::Prestige: return kPrestige;
        case ShopKind::DragonScale: return kDragonScale;
        case ShopKind::Contest: return kContest;
    }
    // Reached only by a value outside the enum. The tables are constants that live as long as the
    // program, so a shop can keep the returned reference.
    return kPrestige;
}

// Treating a missing result as refused means that a buy is booked only on an explicit 0.
int resultOf(ValueRef reply) { return reply["result"].asInt(1); }

std::vector<ShopOffer> shopOffersOf(ValueRef shopList, const ShopTable& table) {
    std::vector<ShopOffer> offers;
    if (!shopList.isArray()) return offers;
    // The cap counts reply elements, not offers: of 70 elements the first 60 are read, and if two
    // of those are not objects, 58 offers remain.
    const size_t n = std::min(shopList.size(), kMaxOffers);
    offers.reserve(n);
    for (size_t k = 0; k < n; ++k) {
        const ValueRef e = shopList[k];
        if (!e.isObject()) continue;
        ShopOffer offer;
        // The flag counts skipped elements too: if the second of three is not an object, the
        // offers have flags 0 and 2, and positionOfFlag finds flag 2 at position 2.
        offer.flag = static_cast<int>(k);
        offer.id = e["id"].asInt(0);
        offer.p = e[table.priceKey].asInt(0);
        offer.c = e["c"].asInt(0);
        if (table.readsR) offer.r = e["r"].asInt(0);
        offer.b = e["b"].asInt(0);
        offers.push_back(offer);
    }
    return offers;
}

std::optional<int> amountOf(ValueRef reply, const ShopTable& table) {
    const ValueRef amount = reply[table.currencyKey];
    // Absent differs from 0: a real 0 is shown, while an absent amount lets the caller keep the
    // old one.
    if (!amount.isInt()) return std::nullopt;
    return amount.asInt(0);
}

ShopList shopListOf(ValueRef reply, const ShopTable& table, int shownAmount) {
    ShopList list;
    list.amount = amountOf(reply, table).value_or(shownAmount);
    list.refresh = reply["refresh"].asInt(0);
    list.offers = shopOffersOf(reply["shopList"], table);
    return list;
}

size_t positionOfFlag(const std::vector<ShopOffer>& offers, int flag) {
    for (size_t i = 0; i < offers.size(); ++i) {
        if (offers[i].flag == flag) return i + 1;
    }
    return 0;
}

std::string renewalText(int localHour) {
    // Each limit belongs to the next span: hour 8 gives today 9, hours 9 to 20 give today 21, and
    // from 21 on it is tomorrow 9.
    if (localHour < 9) return kTextToday9;
    if (localHour < 21) return kTextToday21;
    return kTextTomorrow9;
}

GridSlot gridSlotOf(size_t index) {
    return GridSlot{static_cast<int>(index % kColumns), static_cast<int>(index / kColumns)};
}

Point gridPosition(size_t index, const Size& area) {
    const GridSlot slot = gridSlotOf(index);
    // The middle column is centred in the area. In a 600 by 475 area, index 4 is column 1, row 1,
    // so x is 110 + 190 = 300 and y is 475 - 75 - 150 = 250.
    const double left = area.width / 2 - kColumnStep;
    return Point{left + kColumnStep * slot.column, area.height - kRowStep / 2 - kRowStep * slot.row};
}

CellLook cellLookOf(const ShopTable& table, bool onSale) {
    if (onSale) return CellLook{};
    CellLook look;
    look.buttonEnabled = false;
    look.gray = true;
    look.markOnPicture = table.markOn == MarkOn::Picture;
    look.markOnButton = table.markOn == MarkOn::Button;
    // Set even when the table's text is empty, which blanks the count; an unset value leaves the
    // count as it is.
    look.countText = table.soldOutCount;
    return look;
}

bool isFragment(int goodsId) { return goodsId >= 7000 && goodsId < 8000; }

std::string goodsFrame(int goodsId, int iconId) {
    // With icon 305, goods 7012 gives "ico_305.png" and goods 2118 gives "305.png".
    return (isFragment(goodsId) ? "ico_" : "") + std::to_string(iconId) + ".png";
}

}  // namespace vek::modeshop
