/*
 * Checks the synthesis rules as plain functions, with no window, engine or connection: tables and
 * bag counts go in as literals, and the results are compared directly. The checks follow the way
 * of a recipe, from reading the table and choosing a category, through how many can be made and
 * the list order, to the fee and the refusal texts. Makeable counts feed both the ordering and the
 * panel's limit, and typed text passes through parseTypedCount before either refusal function sees
 * it. Many cases sit on a boundary or break two rules at once, since the order of the checks
 * decides which message the player gets.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "hc/HcRules.h"

namespace vek::hcrules {
namespace {

// A parse failure is reported with the text but does not stop the test, so the caller goes on with
// whatever the value then holds.
Value parsed(std::string_view text) {
    Value v;
    EXPECT_TRUE(Value::parse(text, v)) << text;
    return v;
}

TEST(HcRules, ReadSubListKeepsOnlyRecipesAPanelCanShow) {
    // Two of the nine entries survive. The others fail on one point each: not an object, no
    // materials, five materials, a count of 0, a material without an id, a material that is not an
    // object, and no product id.
    const Value list = parsed(R"([
        {"goodsId": 7001, "yinbi": 100, "materials": [{"materialId": 6001, "num": 2}]},
        "not an object",
        {"goodsId": 7002, "yinbi": 5, "materials": []},
        {"goodsId": 7003, "materials": [{"materialId": 1, "num": 1}, {"materialId": 2, "num": 1},
                                        {"materialId": 3, "num": 1}, {"materialId": 4, "num": 1},
                                        {"materialId": 5, "num": 1}]},
        {"goodsId": 7004, "materials": [{"materialId": 6001, "num": 0}]},
        {"goodsId": 7005, "materials": [{"num": 3}]},
        {"goodsId": 7006, "materials": [7]},
        {"goodsId": 7007, "yinbi": -4, "materials": [{"materialId": 1, "num": 1}, {"materialId": 2, "num": 3},
                                                     {"materialId": 3, "num": 1}, {"materialId": 4, "num": 9}]},
        {"materials": [{"materialId": 1, "num": 1}]}
    ])");
    std::vector<std::string> warnings;
    const std::vector<Recipe> recipes = readSubList(list, &warnings);
    ASSERT_EQ(recipes.size(), 2u);
    EXPECT_EQ(recipes[0], (Recipe{7001, 100, {{6001, 2}}}));
    // Four materials are the most a recipe may have, and a negative fee is read as 0 without
    // dropping the recipe.
    EXPECT_EQ(recipes[1], (Recipe{7007, 0, {{1, 1}, {2, 3}, {3, 1}, {4, 9}}}));
    // One warning per dropped entry; the corrected fee of 7007 adds none.
    EXPECT_EQ(warnings.size(), 7u);
    for (const char* notAList : {R"({"a": 1})", "3", "null", R"("x")"})
        EXPECT_TRUE(readSubList(parsed(notAList)).empty()) << notAList;
}

TEST(HcRules, CategoriesNameTheirGroupAndSubLists) {
    EXPECT_EQ(categoryGroup(1), "2");
    EXPECT_EQ(categoryGroup(2), "3");
    EXPECT_EQ(categoryGroup(3), "");
    EXPECT_EQ(categorySubLists(1), (std::vector<std::string>{"4", "5"}));
    EXPECT_EQ(categorySubLists(2), (std::vector<std::string>{"6", "7", "8", "9", "10", "11", "12", "13", "14"}));
    // An unknown category gives an empty result, not an error.
    EXPECT_TRUE(categorySubLists(3).empty());
}

TEST(HcRules, MakeableCountIsTheScarcestMaterial) {
    const std::map<int, int> bag{{1, 25}, {2, 9}, {3, 0}, {4, -5}};
    // An id missing from the bag counts as 0, while the negative entry is handed on as it is, so
    // makeableCount has to deal with it.
    const auto count = [&](int id) {
        auto it = bag.find(id);
        return it == bag.end() ? 0 : it->second;
    };
    struct Case {
        std::vector<Material> materials;
        int expected;
    };
    // Each material allows held divided by needed, rounded down, and the smallest wins: with 25
    // and 9 held, needs of 5 and 3 allow 5 and 3, so 3. No materials at all means no limit.
    const Case cases[] = {
        {{}, kNoLimit},
        {{{1, 10}}, 2},
        {{{1, 5}, {2, 3}}, 3},
        {{{1, 1}, {2, 10}}, 0},
        {{{1, 1}, {3, 1}}, 0},
        {{{4, 1}}, 0},           // a negative bag count is none
        {{{9, 1}}, 0},           // not in the bag
        {{{1, 0}}, 0},           // no division by zero
        {{{1, -2}}, 0},
        {{{1, 1}}, 25},
    };
    for (const Case& c : cases) EXPECT_EQ(makeableCount(c.materials, count), c.expected);
}

TEST(HcRules, ListOrderFiltersAndSortsLargestFirst) {
    const std::vector<int> counts{0, 3, 7, 0, 3, 250};
    // The result holds indices into the counts, not the counts. 250 is at index 5 and 7 at index
    // 2; the two 3s keep their input order, 1 before 4. The filter drops the zeros, and without it
    // they come last.
    EXPECT_EQ(listOrder(counts, true), (std::vector<size_t>{5, 2, 1, 4}));
    EXPECT_EQ(listOrder(counts, false), (std::vector<size_t>{5, 2, 1, 4, 0, 3}));
    EXPECT_TRUE(listOrder({0, 0}, true).empty());
    EXPECT_TRUE(listOrder({}, false).empty());
}

TEST(HcRules, PanelMaximumAndFee) {
    // The maximum is raised to 1 when nothing can be made, so the field still shows a count; the
    // refusal check is what stops such a request.
    EXPECT_EQ(panelMax(0), 1);
    EXPECT_EQ(panelMax(250), 250);
    EXPECT_EQ(panelMax(kNoLimit), kNoLimit);
    EXPECT_EQ(feeText(3, 100), "300");
    EXPECT_EQ(feeText(0, 100), "0");
    // The product needs 64 bits: the widening comes before the multiplication, as an int product
    // would overflow. Only the shown text is capped, in both directions.
    EXPECT_EQ(fee(INT_MAX, INT_MAX), static_cast<long long>(INT_MAX) * INT_MAX);
    EXPECT_EQ(feeText(INT_MAX, INT_MAX), std::to_string(kFeeShownCap));
    EXPECT_EQ(feeText(INT_MIN, INT_MAX), std::to_string(-kFeeShownCap));
}

TEST(HcRules, PanelRefusalsInOrder) {
    struct Case {
        const char* typed;
        int makeable;
        std::optional<std::string> expected;
    };
    // The text must be a whole number, then at least 1, then within the makeable count. Numbers
    // too large for an int still count as numbers, so they get the size message for their sign and
    // not "input_num".
    const Case cases[] = {
        {"", 5, "input_num"},
        {"x", 5, "input_num"},
        {"1.5", 5, "input_num"},
        {"0", 5, "hc_input_num_too_small"},
        {"-3", 5, "hc_input_num_too_small"},
        {"-99999999999", 5, "hc_input_num_too_small"},
        {"6", 5, "no_cl"},
        {"99999999999", 5, "no_cl"},
        {"5", 5, std::nullopt},
        {"1", 5, std::nullopt},
        {"1", 0, "no_cl"},
    };
    for (const Case& c : cases) EXPECT_EQ(panelRefusal(parseTypedCount(c.typed), c.makeable), c.expected) << c.typed;
}

TEST(HcRules, FragmentRecipeIsTheFirstMaterialOfTheManualsEntry) {
    const Value table = parsed(R"({"1": {"1": [
            "junk",
            {"goodsId": 8001, "yinbi": 500, "materials": [{"materialId": 3301, "num": 10}, {"materialId": 5, "num": 1}]},
            {"goodsId": 8002, "yinbi": 500, "materials": []},
            {"goodsId": 8003, "yinbi": 500, "materials": [{"materialId": 3303, "num": 0}]}
        ], "2": {"goodsId": 8001}}})");
    // The junk entry before it is skipped, and the second material (id 5) plays no part in the
    // result.
    EXPECT_EQ(findFragmentRecipe(table, 1, 1, 8001), (FragmentRecipe{3301, 10, 500}));
    EXPECT_EQ(findFragmentRecipe(table, 1, 1, 8002), std::nullopt);  // no materials
    EXPECT_EQ(findFragmentRecipe(table, 1, 1, 8003), std::nullopt);  // needed count 0
    EXPECT_EQ(findFragmentRecipe(table, 1, 1, 8009), std::nullopt);  // not in the sub-list
    // Sub-list 2 is a single object that does carry the wanted goodsId, yet it must not be taken
    // for a list entry.
    EXPECT_EQ(findFragmentRecipe(table, 1, 2, 8001), std::nullopt);  // sub-list not an array
    EXPECT_EQ(findFragmentRecipe(table, 1, 3, 8001), std::nullopt);
    EXPECT_EQ(findFragmentRecipe(table, 2, 1, 8001), std::nullopt);
}

TEST(HcRules, FragmentMaximum) {
    // Held divided by needed, rounded down and kept between 1 and 999: 5 / 10 gives 0 and is
    // raised to 1, 20000 / 10 gives 2000 and is cut to 999. A need of 0 has no maximum.
    EXPECT_EQ(fragmentMax(5, 10), 1);
    EXPECT_EQ(fragmentMax(25, 10), 2);
    EXPECT_EQ(fragmentMax(20000, 10), 999);
    EXPECT_EQ(fragmentMax(0, 10), 1);
    EXPECT_EQ(fragmentMax(25, 0), std::nullopt);
}

TEST(HcRules, FragmentRefusalsInOrder) {
    struct Case {
        int held, need;
        const char* typed;
        long long copper;
        int fee;
        std::optional<std::string> expected;
    };
    // With 25 held and 10 needed the limit is 2, so 3 is too big. Copper is compared last and
    // against a single fee, which is why two pieces pass with 500.
    const Case cases[] = {
        {5, 10, "x", 1000, 500, "no_cl"},   // held below needed comes before the count
        {5, 10, "1", 1000, 500, "no_cl"},
        {25, 10, "", 1000, 500, "input_num"},
        {25, 10, "0", 1000, 500, "hc_input_num_too_small"},
        {25, 10, "-1", 1000, 500, "hc_input_num_too_small"},
        {25, 10, "3", 1000, 500, "hc_input_num_too_big"},
        {25, 10, "99999999999", 1000, 500, "hc_input_num_too_big"},
        {25, 10, "2", 499, 500, "hc_no_meney"},
        {25, 10, "2", 500, 500, std::nullopt},  // copper for one fee: the server checks the rest
        {25, 10, "1", 500, 500, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fragmentRefusal(c.held, c.need, parseTypedCount(c.typed), c.copper, c.fee), c.expected)
            << c.held << " " << c.typed;
}

}  // namespace
}  // namespace vek::hcrules
