/*
 * Checks the bag's rules by plain values, with no window or scene: where worn slots stand, which
 * goods a filter lets through, how the grid is laid out, what a typed sale count means, and what
 * the pop-up shows. The larger tests walk a table of cases and stream the input into the failure
 * message, so a broken row names itself. The tests share no state. Neighbouring values such as 16
 * and 17 goods sit side by side in the tables, so a shifted limit fails at one row.
 */
#include <gtest/gtest.h>

#include <climits>

#include "package/PackageRules.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

// The table is read both ways, so the two functions must be exact inverses: slot 1 goes to
// position 8, and position 8 goes back to slot 1. Slots count from 1, hence the slot - 1 index.
TEST(PackageRules, WornSlotsStandAtTheirScreenPositionsBothWays) {
    // slot: weapon, wrist, hat, clothes, trousers, shoes, necklace, ring.
    const int positions[] = {8, 4, 1, 7, 3, 5, 2, 6};
    for (int slot = 1; slot <= 8; ++slot) {
        EXPECT_EQ(wornSlotPosition(slot), positions[slot - 1]) << slot;
        EXPECT_EQ(wornSlotAtPosition(positions[slot - 1]), slot) << slot;
    }
    // 0 is the answer for no such slot or position, which stays unambiguous because real ones
    // start at 1.
    for (int outside : {0, 9, -1}) {
        EXPECT_EQ(wornSlotPosition(outside), 0);
        EXPECT_EQ(wornSlotAtPosition(outside), 0);
    }
}

// In each row exactly one of chip, medicine and other is true, so these three filters split the
// types without overlap. Other takes what the first two leave, even type 0.
TEST(PackageRules, FiltersChooseByType) {
    struct Case {
        int type;
        bool all, chip, medicine, other;
    };
    const Case cases[] = {
        {12, true, false, true, false},   // medicine
        {33, true, true, false, false},   // fragment
        {13, true, false, false, true},   // manual
        {1, true, false, false, true},    // a worn type
        {16, true, false, false, true},   // food
        {0, true, false, false, true},    // no record
    };
    for (const Case& c : cases) {
        EXPECT_EQ(passesFilter(kFilterAll, c.type), c.all) << c.type;
        EXPECT_EQ(passesFilter(kFilterChip, c.type), c.chip) << c.type;
        EXPECT_EQ(passesFilter(kFilterMedicine, c.type), c.medicine) << c.type;
        EXPECT_EQ(passesFilter(kFilterOther, c.type), c.other) << c.type;
    }
    // Bag order, one entry per position, the same goods twice.
    const std::vector<int> bag = {5001, 7311, 5001, 3101};
    // The type lookup is handed in as a function, so no goods table is needed here. 3101 falls
    // through to type 1 and therefore to the other filter.
    auto type = [](int id) { return id == 5001 ? 12 : id == 7311 ? 33 : 1; };
    // Both 5001 entries survive: the filter works per bag position and must not merge equal goods.
    EXPECT_EQ(filterBag(kFilterMedicine, bag, type), (std::vector<int>{5001, 5001}));
    EXPECT_EQ(filterBag(kFilterOther, bag, type), (std::vector<int>{3101}));
    EXPECT_EQ(filterBag(kFilterAll, bag, type), bag);
}

// Four goods fill a row, and n rows are 100 n - 10 high, so 5 goods take 2 rows and 190. Zero rows
// give 0, not -10. The hint starts with the seventeenth goods, which opens the fifth row.
TEST(PackageRules, GridRowsPlacesAndHint) {
    struct Case {
        int goods, rows;
        double height;
        bool hint;
    };
    const Case cases[] = {{0, 0, 0, false}, {1, 1, 90, false}, {4, 1, 90, false}, {5, 2, 190, false},
                          {16, 4, 390, false}, {17, 5, 490, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(gridRows(c.goods), c.rows) << c.goods;
        EXPECT_DOUBLE_EQ(gridContentHeight(c.rows), c.height) << c.goods;
        EXPECT_EQ(gridShowsHint(c.goods), c.hint) << c.goods;
    }
    // Five rows: the first goods at the top left, the seventeenth alone at the bottom.
    EXPECT_EQ(gridEntryCorner(0, 5), (Point{0, 400}));
    // Entries count from 0 and y grows upwards. Entry 4 of five rows is in column 0 of the second
    // row, so x is 0 and y is (5 - 1 - 1) × 100 = 300.
    EXPECT_EQ(gridEntryCorner(3, 5), (Point{300, 400}));
    EXPECT_EQ(gridEntryCorner(4, 5), (Point{0, 300}));
    EXPECT_EQ(gridEntryCorner(16, 5), (Point{0, 0}));
}

// Parsing and refusal are tested as a chain. The whole text must be a number: a plus sign and
// leading zeros pass, while a leading space, a fraction or a trailing letter do not.
TEST(PackageRules, TypedCountsAndTheSaleRefusals) {
    using K = TypedCount::Kind;
    struct Case {
        const char* text;
        // A default value means that no number was read. TooLarge and TooSmall carry 0, so the
        // kind has to be looked at before the number.
        TypedCount typed;
        const char* refusal;  // with 5 in the bag; "" when it may be sold
    };
    const Case cases[] = {
        {"1", {K::Whole, 1}, ""},
        {"5", {K::Whole, 5}, ""},
        {"+3", {K::Whole, 3}, ""},
        {"007", {K::Whole, 7}, "sale_input_num_too_big"},
        {"6", {K::Whole, 6}, "sale_input_num_too_big"},
        {"0", {K::Whole, 0}, "sale_input_num_too_small"},
        {"-3", {K::Whole, -3}, "sale_input_num_too_small"},
        {"", {}, "input_num"},
        {"-", {}, "input_num"},
        {"abc", {}, "input_num"},
        {"1.5", {}, "input_num"},
        {"3a", {}, "input_num"},
        {" 3", {}, "input_num"},
        {"2147483647", {K::Whole, INT_MAX}, "sale_input_num_too_big"},
        {"-2147483648", {K::Whole, INT_MIN}, "sale_input_num_too_small"},
        // Beyond the int range nothing wraps.
        {"4294967297", {K::TooLarge, 0}, "sale_input_num_too_big"},
        {"99999999999999999999999", {K::TooLarge, 0}, "sale_input_num_too_big"},
        {"-4294967297", {K::TooSmall, 0}, "sale_input_num_too_small"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseTypedCount(c.text), c.typed) << c.text;
        // No refusal is turned into an empty text, so allowed and refused sales compare against
        // the same column.
        EXPECT_EQ(saleRefusal(parseTypedCount(c.text), 5).value_or(""), c.refusal) << c.text;
    }
}

// Tiers 1 to 8 share colours in pairs and tier 9 has its own; -1, 0 and 10 have none. A key out of
// range is an empty text, not null.
TEST(PackageRules, PopupColoursNamesAndRows) {
    const std::optional<Rgb> colours[] = {std::nullopt,          Rgb{0, 215, 0},     Rgb{0, 215, 0},
                                          Rgb{0, 0, 215},        Rgb{0, 0, 215},     Rgb{139, 0, 255},
                                          Rgb{139, 0, 255},      Rgb{251, 216, 96},  Rgb{251, 216, 96},
                                          Rgb{255, 97, 0},       std::nullopt};
    for (int tier = 0; tier <= 10; ++tier) EXPECT_EQ(tierColour(tier), colours[tier]) << tier;
    EXPECT_EQ(tierColour(-1), std::nullopt);
    EXPECT_STREQ(slotNameKey(1), "jinjie_wuqi");
    EXPECT_STREQ(slotNameKey(8), "jinjie_jiezhi");
    EXPECT_STREQ(slotNameKey(9), "");
    EXPECT_STREQ(attrNameKey(4), "attr_xue");
    EXPECT_STREQ(attrNameKey(11), "attr_speed");
    EXPECT_STREQ(attrNameKey(12), "");

    // Rows are the 0-based indexes of the positive values. One or two are listed, but a third
    // empties the list instead of being cut off, as the three values of 20 show.
    struct Case {
        const char* attr;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]", {}},
        {"[0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0]", {4}},
        {"[0, 0, 0, 10, 50, 0, 0, 0, 0, 0, 0, 0]", {3, 4}},
        {"[0, 0, 20, 20, 20, 0, 0, 0, 0, 0, 0, 0]", {}},
        {"[0, -5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9]", {11}},
        {"[0, 0, 15]", {2}},                 // short: 0 past its end
        {"[\"7\", 8]", {1}},                 // a text is no value
        {"null", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(detailRows(testkit::json(c.attr)), c.rows) << c.attr;
}

// The bonus is the grade entry times the factor of the type, rounded half up. Level 3, tier 2,
// type 2 gives 60 × 1.0, so 100 becomes 160. A lookup that misses leaves the base as it is.
TEST(PackageRules, ShownValueCarriesTheGradeBonusOfTheWornLevel) {
    // grade[q][tier - 1] = 10 q tier, factor 1.25.
    Value pinjie = Value::array();
    // Rows are levels 0 to 15 and columns tiers 1 to 9, so level 16 and tier 12 in the cases fall
    // outside.
    for (int q = 0; q <= 15; ++q) {
        Value row = Value::array();
        for (int tier = 1; tier <= 9; ++tier) row.append(10 * q * tier);
        pinjie.append(row);
    }
    const Value factors = testkit::json(R"({"1": 1.25, "2": 1.0})");
    struct Case {
        int base, q, tier, type, shown;
    };
    const Case cases[] = {
        {40, 5, 3, 1, 40 + 188},  // floor(150 × 1.25 + 0.5)
        {60, 5, 4, 1, 60 + 250},  // the next tier at the same level
        {40, 0, 3, 1, 40},        // level 0
        {40, 5, 0, 1, 40},        // no tier
        {40, 5, 3, 9, 40},        // no factor for the type
        {40, 16, 3, 1, 40},       // a level past the grade table
        {40, 5, 12, 1, 40},       // a tier past the grade table
        {100, 3, 2, 2, 160},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(detailValue(c.base, c.q, c.tier, c.type, pinjie, factors), c.shown) << c.q << " " << c.tier;
    }
}

TEST(PackageRules, ExperienceFill) {
    // 150 / 400 × 100. A maximum of 0 or below gives 0 in place of a quotient.
    EXPECT_DOUBLE_EQ(expPercent(150, 400), 37.5);
    EXPECT_DOUBLE_EQ(expPercent(150, 0), 0);
    EXPECT_DOUBLE_EQ(expPercent(0, -3), 0);
}

}  // namespace
}  // namespace vek
