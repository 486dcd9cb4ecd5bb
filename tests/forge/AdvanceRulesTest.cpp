// The tier-advance rules as tables: the scaled needs of one tier, the missing rows, the slot
// marks, the ready glow and the checks before a request in their order.

#include "forge/AdvanceRules.h"

#include <gtest/gtest.h>

#include <limits>

#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::json;

// Slot 1 to tier 2: 3 of 701 and 3 of 600 with 500 copper; slot 2 to tier 2: 1 of 600 and 1
// of 600 (one goods). Tier 2 of slot 1 has a level but no next-tier rows.
struct Tables {
    // Keyed by the tier being left, while the rows in special and common are keyed by the tier
    // being reached. Advancing from tier 1 reads "1" here and "2" there. The "x" makes tier 3 fail
    // on its level alone, since its "4" rows exist.
    Value lev = json(R"({"1": 20, "2": 30, "3": "x"})");
    Value special = json(R"({"1": {"special": {"2": {"prop": 701, "count": 3}, "4": {"prop": 703}}},
                             "2": {"special": {"2": {"prop": 600, "count": 1}}}})");
    Value common = json(R"({"2": {"prop": 600, "count": 3, "money": 500}, "4": {"prop": 600, "count": 5}})");
    // Factors by item type; they scale goods and copper but not the level.
    Value xiaofei = json(R"({"1": 1.5, "2": 0.5, "3": 1.0})");
    AdvanceTables view() const { return AdvanceTables{lev, special, common, xiaofei}; }
};

TEST(AdvanceRules, NeedsAreEachBaseScaledHalfUpAndTheCombinedNeedFromTheSum) {
    const Tables t;
    const struct {
        const char* what;
        int slot, type;
        // The numbers are, in order: level, special goods and need, common goods and need, copper,
        // combined need.
        AdvanceCost cost;
    } cases[] = {
        // 3 × 1.5 = 4.5 → 5; 500 × 1.5 = 750; (3 + 3) × 1.5 = 9.
        {"factor 1.5", 1, 1, {20, 701, 5, 600, 5, 750, 9}},
        // 3 × 0.5 = 1.5 → 2; 500 × 0.5 = 250; 6 × 0.5 = 3.
        {"factor 0.5", 1, 2, {20, 701, 2, 600, 2, 250, 3}},
        // One goods, bases 1 and 3: 1.5 → 2 and 4.5 → 5, but 4 × 1.5 = 6 together, not 7.
        {"one goods for both", 2, 1, {20, 600, 2, 600, 5, 750, 6}},
        // A type without a factor reads 0: nothing to pay.
        {"no factor", 1, 7, {20, 701, 0, 600, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<AdvanceCost> cost = advanceCostOf(t.view(), c.slot, 1, c.type);
        // Asserted because the next line dereferences it, and an empty optional there would be
        // undefined behaviour.
        ASSERT_TRUE(cost);
        EXPECT_EQ(*cost, c.cost);
    }
    EXPECT_TRUE(advanceCostOf(t.view(), 2, 1, 1)->sameGoods());
    EXPECT_FALSE(advanceCostOf(t.view(), 1, 1, 1)->sameGoods());
    // Bases 1 and 1 at 1.5: 2 each, 3 together.
    Tables ones;
    // (1 + 1) × 1.5 = 3, whereas adding the rounded needs would give 2 + 2 = 4. The copper is 100
    // × 1.5 = 150.
    ones.common = json(R"({"2": {"prop": 600, "count": 1, "money": 100}})");
    EXPECT_EQ(advanceCostOf(ones.view(), 2, 1, 1), (AdvanceCost{20, 600, 2, 600, 2, 150, 3}));
}

TEST(AdvanceRules, ACostNeedsAllThreeRowsOfItsTier) {
    const Tables t;
    // Tier 2 has its level, 30, but no "3" rows; slot 3 is absent from special; tiers 9 and 12
    // have neither a level nor rows. One gap is enough for no cost at all, not a partial one.
    const struct {
        const char* what;
        int slot, tier;
    } cases[] = {
        {"no next-tier rows", 1, 2},
        {"the level is no number", 1, 3},
        {"no level row (tier 0)", 1, 0},
        {"no special row for the slot", 3, 1},
        {"the top tier", 1, 9},
        {"past the top", 1, 12},
    };
    for (const auto& c : cases) EXPECT_FALSE(advanceCostOf(t.view(), c.slot, c.tier, 1)) << c.what;
    EXPECT_FALSE(advanceCostOf(AdvanceTables{}, 1, 1, 1)) << "no tables at all";
    // A level row for tier 3 as a number, with rows whose members are missing: they read 0.
    Tables some;
    // Now tier 3 has a numeric level and its "4" rows count. The special row has no count and the
    // common row no money, so with factor 1.0 the needs are 0 and 5, the copper 0 and the combined
    // need 0 + 5 = 5.
    some.lev = json(R"({"3": 40})");
    const std::optional<AdvanceCost> cost = advanceCostOf(some.view(), 1, 3, 3);
    ASSERT_TRUE(cost);
    EXPECT_EQ(*cost, (AdvanceCost{40, 703, 0, 600, 5, 0, 5}));
}

TEST(AdvanceRules, HugeBasesAndFactorsStayInTheIntRange) {
    Tables t;
    const int top = std::numeric_limits<int>::max();
    t.special = json(R"({"1": {"special": {"2": {"prop": 600, "count": 2147483647}}}})");
    t.common = json(R"({"2": {"prop": 600, "count": 2147483647, "money": 2147483647}})");
    // The two counts add up to 4294967294, already beyond int before the factor is applied. The
    // results must stop at the largest int and not wrap to a negative need, which any stock would
    // meet.
    t.xiaofei = json(R"({"1": 1e300})");
    const std::optional<AdvanceCost> cost = advanceCostOf(t.view(), 1, 1, 1);
    ASSERT_TRUE(cost);
    EXPECT_EQ(cost->specialNeed, top);
    EXPECT_EQ(cost->combinedNeed, top);
    EXPECT_EQ(cost->copperNeed, top);
}

TEST(AdvanceRules, ATierNineOrAMissingNextTierIsTheTop) {
    // The arguments are the tier and the id of the next one. From tier 9 up the id no longer
    // matters; below it an id of 0 marks the top.
    EXPECT_TRUE(isTopTier(9, 3202));
    EXPECT_TRUE(isTopTier(10, 0));
    EXPECT_TRUE(isTopTier(3, 0)) << "no nextId below tier 9";
    EXPECT_FALSE(isTopTier(8, 3109));
    EXPECT_FALSE(isTopTier(0, 3802));
}

// Distinct goods: S 5, C 5, copper 750, level 20. One goods: 2 each, 3 together.
constexpr AdvanceCost kDistinct{20, 701, 5, 600, 5, 750, 10};
// 2 + 2 = 4 but the combined need is 3, so holding 2 meets both needs taken singly and still falls
// short together. The tables below turn on that gap.
constexpr AdvanceCost kOneGoods{20, 600, 2, 600, 2, 750, 3};

// Mark and glow follow different rules. The mark asks for the level, and for one goods it uses the
// combined need and ignores copper; for distinct goods it asks for copper too. The glow ignores
// the level, asks for copper and compares the needs one by one, so 2 held of one goods glow
// without a badge.
TEST(AdvanceRules, SlotMarkAndReadyGlow) {
    const struct {
        const char* what;
        AdvanceCost cost;
        AdvanceHeld held;  // special, common, copper, level
        SlotHint hint;
        bool ready;
    } cases[] = {
        {"distinct, everything held", kDistinct, {5, 5, 750, 20}, SlotHint::Dot, true},
        {"distinct, copper short", kDistinct, {5, 5, 749, 20}, SlotHint::None, false},
        {"distinct, special short", kDistinct, {4, 5, 750, 20}, SlotHint::None, false},
        {"distinct, common short", kDistinct, {5, 4, 750, 20}, SlotHint::None, false},
        {"distinct, level short: glow only", kDistinct, {5, 5, 750, 19}, SlotHint::None, true},
        {"one goods, 2 held: glow but no badge", kOneGoods, {2, 2, 750, 20}, SlotHint::None, true},
        {"one goods, 3 held: badge", kOneGoods, {3, 3, 750, 20}, SlotHint::Badge, true},
        {"one goods, 3 held, copper short: badge", kOneGoods, {3, 3, 0, 20}, SlotHint::Badge, false},
        {"one goods, 3 held, level short", kOneGoods, {3, 3, 750, 19}, SlotHint::None, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(slotHint(c.cost, c.held), c.hint);
        EXPECT_EQ(advanceReady(c.cost, c.held), c.ready);
    }
    // Plenty is held, so only the missing cost can explain the result: no cost must not be taken
    // for a cost of nothing.
    EXPECT_EQ(slotHint(std::nullopt, {99, 99, 99999, 99}), SlotHint::None) << "no cost rows";
    EXPECT_FALSE(advanceReady(std::nullopt, {99, 99, 99999, 99})) << "no cost rows";
    EXPECT_STREQ(slotHintFrame(SlotHint::Badge), "sign_ksj1.png");
    EXPECT_STREQ(slotHintFrame(SlotHint::Dot), "pic_dot.png");
    // The frame for no mark is an empty string, not a null pointer, which this comparison would
    // reject.
    EXPECT_STREQ(slotHintFrame(SlotHint::None), "");
}

// The order is top tier, missing cost, level, copper, materials, and the first failure is the one
// reported. Rows with two shortages fix the order: copper 0 at level 19 says level, and copper 749
// without goods says copper. A missing cost counts as short material.
TEST(AdvanceRules, TheChecksBeforeARequestInTheirOrder) {
    const struct {
        const char* what;
        bool top;
        std::optional<AdvanceCost> cost;
        AdvanceHeld held;
        AdvanceCheck check;
    } cases[] = {
        {"top tier before everything", true, kDistinct, {0, 0, 0, 0}, AdvanceCheck::TopTier},
        {"no cost rows", false, std::nullopt, {99, 99, 99999, 99}, AdvanceCheck::MaterialShort},
        {"level and copper short: level", false, kDistinct, {5, 5, 0, 19}, AdvanceCheck::LevelShort},
        {"level short with everything else", false, kDistinct, {5, 5, 750, 19}, AdvanceCheck::LevelShort},
        {"copper and materials short: copper", false, kDistinct, {0, 0, 749, 20}, AdvanceCheck::CopperShort},
        {"special short", false, kDistinct, {4, 5, 750, 20}, AdvanceCheck::MaterialShort},
        {"common short", false, kDistinct, {5, 4, 750, 20}, AdvanceCheck::MaterialShort},
        {"distinct, everything held", false, kDistinct, {5, 5, 750, 20}, AdvanceCheck::Send},
        {"one goods, 2 held: the combined need", false, kOneGoods, {2, 2, 750, 20}, AdvanceCheck::MaterialShort},
        {"one goods, 3 held", false, kOneGoods, {3, 3, 750, 20}, AdvanceCheck::Send},
        {"one goods held, copper short", false, kOneGoods, {3, 3, 749, 20}, AdvanceCheck::CopperShort},
    };
    // For one goods the request is judged by the combined need: 2 held are refused here although
    // the ready glow is on for the same stock.
    for (const auto& c : cases) EXPECT_EQ(advanceCheck(c.top, c.cost, c.held), c.check) << c.what;
}

TEST(AdvanceRules, Texts) {
    EXPECT_EQ(advanceLevelText(30), "人物等级达到 30级 才可进阶");
    EXPECT_EQ(advanceCountText(2, 2), "2 / 2");
    // The unequal pair shows which number comes first; 2 and 2 would read the same either way
    // round.
    EXPECT_EQ(advanceCountText(0, 13), "0 / 13");
}

}  // namespace
}  // namespace vek
