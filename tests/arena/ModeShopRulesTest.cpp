/*
 * Pins the rules shared by the three mode shops, whose differences sit in one ShopTable per kind.
 * shopTableOf picks that table, and the readers and the cell look take it as an argument, so the
 * same code reads a different price and currency key for each shop. Each offer carries its
 * position in the reply as a flag, by which positionOfFlag finds it again for buying. Renewal
 * text, grid places and picture names need no table.
 */
#include "arena/ModeShopRules.h"

#include <gtest/gtest.h>

#include "testkit/NetKit.h"

namespace vek {
namespace {

using modeshop::CellLook;
using modeshop::GridSlot;
using modeshop::ShopKind;
using modeshop::ShopOffer;
using modeshop::shopTableOf;
using testkit::json;

// For checks that must hold in every shop. The list is written by hand, so a new kind has to be
// added here to be covered.
constexpr ShopKind kAll[] = {ShopKind::Prestige, ShopKind::DragonScale, ShopKind::Contest};

// Hours 9 and 21 already belong to the next renewal, and from 21 on the text moves to tomorrow.
TEST(ModeShopRules, TheNextRenewalFollowsTheLocalHour) {
    const struct {
        int hour;
        const char* text;
    } cases[] = {
        {0, "今日9点"}, {8, "今日9点"}, {9, "今日21点"}, {20, "今日21点"}, {21, "明日9点"}, {23, "明日9点"},
    };
    for (const auto& c : cases) EXPECT_EQ(modeshop::renewalText(c.hour), c.text) << c.hour;
}

// The index divided by three gives the row and the remainder the column: index 4 lands in column 1
// of row 1.
TEST(ModeShopRules, SevenOffersFillRowsOfThreeThreeAndOneFromTheTopLeft) {
    const GridSlot slots[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}};
    const Size area{600, 450};
    for (size_t i = 0; i < std::size(slots); ++i) {
        EXPECT_EQ(modeshop::gridSlotOf(i), slots[i]) << i;
        const Point at = modeshop::gridPosition(i, area);
        // The first cell of the same row, so the column step is measured from the row's own start.
        const Point first = modeshop::gridPosition(static_cast<size_t>(slots[i].row) * 3, area);
        // Columns step right by one cell, rows step down; every cell stands inside the area.
        EXPECT_DOUBLE_EQ(at.x, first.x + modeshop::kColumnStep * slots[i].column) << i;
        // Heights count up from the bottom edge, so the first row's centre lies half a step below
        // the top and later rows have smaller values.
        EXPECT_DOUBLE_EQ(at.y, area.height - modeshop::kRowStep / 2 - modeshop::kRowStep * slots[i].row) << i;
        EXPECT_GT(at.x, 0) << i;
        EXPECT_LT(at.x, area.width) << i;
        EXPECT_GT(at.y, 0) << i;
    }
    // The seventh sits in the first column under the first.
    EXPECT_DOUBLE_EQ(modeshop::gridPosition(6, area).x, modeshop::gridPosition(0, area).x);
    EXPECT_LT(modeshop::gridPosition(6, area).y, modeshop::gridPosition(3, area).y);
}

// The prestige shop puts the sold-out mark on the picture, the other two on the button, and never
// on both.
TEST(ModeShopRules, TheSoldOutLookDiffersByShopAndOnSaleUndoesIt) {
    const struct {
        ShopKind kind;
        bool onPicture;
        const char* count;
    } cases[] = {
        {ShopKind::Prestige, true, " "},
        {ShopKind::DragonScale, false, ""},
        {ShopKind::Contest, false, ""},
    };
    for (const auto& c : cases) {
        const CellLook sold = modeshop::cellLookOf(shopTableOf(c.kind), false);
        EXPECT_FALSE(sold.buttonEnabled);
        EXPECT_TRUE(sold.gray);
        EXPECT_EQ(sold.markOnPicture, c.onPicture);
        EXPECT_EQ(sold.markOnButton, !c.onPicture);
        // Compared as an optional, so a count left unset fails: the sold-out look has to write a
        // text of its own.
        EXPECT_EQ(sold.countText, std::optional<std::string>(c.count));
        // On sale: enabled, no mark, own colours, the count as the last fill wrote it.
        EXPECT_EQ(modeshop::cellLookOf(shopTableOf(c.kind), true), CellLook{});
    }
}

// The command numbers do not follow one pattern: the contest buys with 503 and refreshes with 504,
// while the other two shops have the refresh before the buy.
TEST(ModeShopRules, TheDifferenceTableNamesEachShopsCommandsAndKeys) {
    const struct {
        ShopKind kind;
        int list, refresh, buy;
        const char* currency;
        const char* price;
        bool r;
        const char* layout;
    } cases[] = {
        {ShopKind::Prestige, 476, 477, 478, "prestige", "p", true, "arena/c_jjc_shop.ccbi"},
        {ShopKind::DragonScale, 484, 485, 486, "longlin", "l", true, "bronzeMan/c_tongren_shop.ccbi"},
        {ShopKind::Contest, 502, 504, 503, "wudou", "w", false, "wudou/c_wudou_shop.ccbi"},
    };
    for (const auto& c : cases) {
        const modeshop::ShopTable& t = shopTableOf(c.kind);
        EXPECT_EQ(t.kind, c.kind);
        EXPECT_EQ(t.listCmd, c.list);
        EXPECT_EQ(t.refreshCmd, c.refresh);
        EXPECT_EQ(t.buyCmd, c.buy);
        EXPECT_STREQ(t.currencyKey, c.currency);
        EXPECT_STREQ(t.priceKey, c.price);
        EXPECT_EQ(t.readsR, c.r);
        EXPECT_STREQ(t.shopLayout, c.layout);
    }
}

TEST(ModeShopRules, OffersAreReadUnderEachShopsPriceKeyWithTheirReplyPositions) {
    // Each offer carries all three price keys with different values, so a reader using another
    // shop's key gives a visibly wrong price.
    const Value list = json(R"([{"id": 7311, "p": 1, "l": 2, "w": 3, "c": 4, "b": 0, "r": 9},
                                {"id": 5001, "p": 5, "l": 6, "w": 7, "c": -2, "b": 1}])");
    const struct {
        ShopKind kind;
        int price0, price1, r0;
    } cases[] = {{ShopKind::Prestige, 1, 5, 9}, {ShopKind::DragonScale, 2, 6, 9}, {ShopKind::Contest, 3, 7, 0}};
    for (const auto& c : cases) {
        const std::vector<ShopOffer> offers = modeshop::shopOffersOf(list, shopTableOf(c.kind));
        ASSERT_EQ(offers.size(), 2u);
        // The members in order are the reply position, id, price, "c", "r" and "b". The contest
        // does not read "r" and leaves it 0 although 9 was sent.
        EXPECT_EQ(offers[0], (ShopOffer{0, 7311, c.price0, 4, c.r0, 0}));
        // A negative count is kept as sent.
        EXPECT_EQ(offers[1], (ShopOffer{1, 5001, c.price1, -2, 0, 1}));
    }
}

TEST(ModeShopRules, BadListsGiveNoOffersAndMistypedMembersReadZero) {
    const modeshop::ShopTable& t = shopTableOf(ShopKind::DragonScale);
    for (const char* text : {R"({"id": 1})", R"("list")", "null", "3", "[]"}) {
        EXPECT_TRUE(modeshop::shopOffersOf(json(text), t).empty()) << text;
    }
    // Elements that are no objects give no offer; the others keep their positions as flags.
    const std::vector<ShopOffer> offers =
        modeshop::shopOffersOf(json(R"([3, {"id": "x", "l": "5", "c": "1"}, null, {"id": 2111, "l": 8}])"), t);
    ASSERT_EQ(offers.size(), 2u);
    // The flag is 1 because the number ahead of it still uses up position 0. Its id, price and
    // count came as text and read 0, yet the offer itself is kept.
    EXPECT_EQ(offers[0], (ShopOffer{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(offers[1], (ShopOffer{3, 2111, 8, 0, 0, 0}));
    // A list is bounded.
    Value many = Value::array();
    for (size_t i = 0; i < modeshop::kMaxOffers + 5; ++i) many.append(json(R"({"id": 2111})"));
    EXPECT_EQ(modeshop::shopOffersOf(many, t).size(), modeshop::kMaxOffers);
}

// The 77 stands for the amount already on screen. It survives only when the reply has no currency;
// a sent amount replaces it, even -40.
TEST(ModeShopRules, AReplyWithoutTheCurrencyKeepsTheShownAmount) {
    for (const ShopKind kind : kAll) {
        const modeshop::ShopTable& t = shopTableOf(kind);
        Value reply = json(R"({"result": 0, "refresh": 20, "shopList": []})");
        EXPECT_EQ(modeshop::shopListOf(reply, t, 77).amount, 77);
        EXPECT_EQ(modeshop::shopListOf(reply, t, 77).refresh, 20);
        reply.set(t.currencyKey, -40);
        EXPECT_EQ(modeshop::shopListOf(reply, t, 77).amount, -40);
        // A currency sent as text counts as absent, not as 0, which is what lets the shown amount
        // stay.
        EXPECT_EQ(modeshop::amountOf(json(R"({"prestige": "9", "longlin": "9", "wudou": "9"})"), t), std::nullopt);
    }
    // A missing or mistyped result reads 1, so it can't pass for the 0 of a good reply. The arena
    // info differs here and accepts a reply without a result.
    EXPECT_EQ(modeshop::resultOf(json("{}")), 1);
    EXPECT_EQ(modeshop::resultOf(json(R"({"result": "0"})")), 1);
    EXPECT_EQ(modeshop::resultOf(json(R"({"result": 0})")), 0);
}

TEST(ModeShopRules, TheBuyPositionIsFoundByFlagAndFragmentsTakeTheIcoFrame) {
    const std::vector<ShopOffer> offers{{1, 10}, {3, 11}, {4, 12}};
    // Positions count from 1, leaving 0 for a flag that is not in the list: flag 3 is the second
    // offer, and flag 0 is not found.
    EXPECT_EQ(modeshop::positionOfFlag(offers, 3), 2u);
    EXPECT_EQ(modeshop::positionOfFlag(offers, 1), 1u);
    EXPECT_EQ(modeshop::positionOfFlag(offers, 0), 0u);
    const struct {
        int goods, icon;
        const char* frame;
    } cases[] = {{6999, 5, "5.png"}, {7000, 5, "ico_5.png"}, {7999, 7311, "ico_7311.png"}, {8000, 8, "8.png"},
                 {2029, 2029, "2029.png"}};
    // Goods from 7000 to 7999 get the ico_ prefix. The number in the name is the icon's, not the
    // goods', so goods 7000 with icon 5 gives ico_5.png.
    for (const auto& c : cases) EXPECT_EQ(modeshop::goodsFrame(c.goods, c.icon), c.frame) << c.goods;
}

}  // namespace
}  // namespace vek
