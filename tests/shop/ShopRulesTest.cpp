/*
 * Checks the shop's pure rules for grid layout, scroll targets, prices, funds and typed amounts
 * with plain values, without opening a window. The grid height computed from the number of goods
 * feeds the placing of the goods, and the trace height of a goods feeds its scroll target. A price
 * read from a goods record decides which purse is tested and how large the maximum amount is. The
 * cases share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shop/ShopRules.h"
#include "testkit/NetKit.h"

namespace vek::shop {
namespace {

using testkit::json;

// Three goods make a row. The first row takes 185 of height and each further one 200, so eight
// goods need 185 + 2 * 200 = 585.
TEST(ShopGrid, PlacesRowsAndContentHeight) {
    EXPECT_EQ(gridRows(0), 0);
    EXPECT_DOUBLE_EQ(gridContentHeight(0), 0);
    EXPECT_DOUBLE_EQ(gridContentHeight(1), 185);
    EXPECT_DOUBLE_EQ(gridContentHeight(3), 185);
    EXPECT_DOUBLE_EQ(gridContentHeight(4), 385);
    const double height = gridContentHeight(8);  // three rows
    EXPECT_DOUBLE_EQ(height, 585);
    struct Case {
        int index;
        double x, y;
    };
    // Columns are 140 apart from x 70, and y counts up from the bottom, so the top row has the
    // largest y. Index 7 is column 1 of row 2: x = 70 + 140 = 210, y = 585 - 100 - 2 * 200 = 85.
    for (const Case& c : {Case{0, 70, 485}, Case{2, 350, 485}, Case{3, 70, 285}, Case{7, 210, 85}}) {
        const Point p = gridPlace(c.index, height);
        EXPECT_DOUBLE_EQ(p.x, c.x) << c.index;
        EXPECT_DOUBLE_EQ(p.y, c.y) << c.index;
    }
}

TEST(ShopGrid, TraceHeightsAndScrollTargets) {
    // Eight goods in three rows: the top row is two rows above the last.
    EXPECT_DOUBLE_EQ(traceHeight(8, 0), 396);
    // The last row has height 36 and each row above it adds 180. Index 5 is in the middle row of
    // three, so 36 + 180 = 216.
    EXPECT_DOUBLE_EQ(traceHeight(8, 5), 216);
    EXPECT_DOUBLE_EQ(traceHeight(8, 7), 36);
    EXPECT_DOUBLE_EQ(traceHeight(1, 0), 36);
    const double listHeight = 470;
    EXPECT_DOUBLE_EQ(traceScrollTarget(listHeight, 36), listHeight - 346);  // the last row
    // Heights of 36 and 180 subtract a further 310, while 216 subtracts 129, so the rule changes
    // somewhere between 180 and 216.
    EXPECT_DOUBLE_EQ(traceScrollTarget(listHeight, 180), listHeight - 180 - 310);
    EXPECT_DOUBLE_EQ(traceScrollTarget(listHeight, 216), listHeight - 216 - 129);
}

TEST(ShopPrice, CurrencyFundsAndMaximum) {
    struct Case {
        const char* record;
        Currency currency;
        int unit;
    };
    // A price counts when its number is above zero. Zeros, a number given as text and a null
    // record all give no currency and a unit of 0 instead of an error.
    for (const Case& c : {Case{R"({"g": 8})", Currency::Gold, 8}, Case{R"({"m": 500})", Currency::Copper, 500},
                          Case{R"({"g": 10, "m": 3000})", Currency::Gold, 10},  // both: gold
                          Case{R"({"g": 0, "m": 0})", Currency::None, 0}, Case{R"({"g": "8"})", Currency::None, 0},
                          Case{"null", Currency::None, 0}}) {
        const Price price = priceOf(json(c.record));
        EXPECT_EQ(price.currency, c.currency) << c.record;
        EXPECT_EQ(price.unit, c.unit) << c.record;
    }
    // One unit is tested, in the goods' one currency only.
    EXPECT_EQ(fundsFor({Currency::Gold, 8}, 10, 0), Funds::Enough);  // amount 5 still goes out
    // The arguments after the price are gold, then copper. A million copper does not help a goods
    // priced in gold.
    EXPECT_EQ(fundsFor({Currency::Gold, 30}, 20, 1000000), Funds::NeedGold);
    EXPECT_EQ(fundsFor({Currency::Copper, 500}, 1000000, 499), Funds::NeedCopper);
    EXPECT_EQ(fundsFor({}, 0, 0), Funds::Enough);

    struct Max {
        Price price;
        long long gold, copper;
        std::optional<std::string> amount, toast;
    };
    // The maximum is the purse divided by the unit price, rounded down and capped at 99: 250 / 2 =
    // 125 becomes 99, and 45 / 30 becomes 1. A result of zero gives a toast and no amount, and a
    // goods without a price gives neither.
    for (const Max& m : {Max{{Currency::Gold, 2}, 250, 0, "99", std::nullopt},
                         Max{{Currency::Gold, 30}, 45, 0, "1", std::nullopt},
                         Max{{Currency::Gold, 30}, 20, 99999, std::nullopt, "元宝不够"},
                         Max{{Currency::Copper, 200}, 0, 1000, "5", std::nullopt},
                         Max{{Currency::Copper, 200}, 99999, 199, std::nullopt, "铜钱不够"},
                         Max{{}, 1000, 1000, std::nullopt, std::nullopt}}) {
        const MaxAmount got = maxAmount(m.price, m.gold, m.copper);
        EXPECT_EQ(got.amount, m.amount) << m.gold << " " << m.price.unit;
        EXPECT_EQ(got.toast, m.toast) << m.gold << " " << m.price.unit;
    }
}

TEST(ShopAmount, OnlyWholeNumbersInTheIntegerRangeGoOut) {
    struct Case {
        const char* typed;
        std::optional<int> amount;
        const char* key;
    };
    // A whole number below 1 has its own message; whatever is not a whole number or does not fit
    // an int gets the other. 2147483647 is the largest int, so one more is refused rather than
    // wrapped. The cap of 99 is not applied to typed amounts, as 500 shows.
    for (const Case& c : {Case{"500", 500, ""}, Case{"1", 1, ""}, Case{"2147483647", 2147483647, ""},
                          Case{"0", std::nullopt, "buy_input_num_too_small"},
                          Case{"-3", std::nullopt, "buy_input_num_too_small"},
                          Case{"abc", std::nullopt, "input_num"}, Case{"", std::nullopt, "input_num"},
                          Case{"2.5", std::nullopt, "input_num"}, Case{"12abc", std::nullopt, "input_num"},
                          Case{"99999999999", std::nullopt, "input_num"}, Case{"2147483648", std::nullopt, "input_num"},
                          Case{"1e400", std::nullopt, "input_num"}, Case{"nan", std::nullopt, "input_num"}}) {
        const AmountRead read = readAmount(c.typed);
        EXPECT_EQ(read.amount, c.amount) << c.typed;
        EXPECT_EQ(read.toastKey, c.key) << c.typed;
    }
}

}  // namespace
}  // namespace vek::shop
