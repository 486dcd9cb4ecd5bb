// The forge's rules as tables: the step of a level, scaled costs, set counts, the checks before
// a try with the charm question, the panel's texts and the window's tab and tier button.

#include <gtest/gtest.h>

#include "forge/ForgeRules.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::json;

// The forge tables below share this step: 3 of goods 6001 and 1000 copper before scaling, charm
// 6101, full luck at 4. At factor 1.5 it costs 3 * 1.5 = 4.5, taken as 5, and 1500 copper. The
// limits 5 and 1500 in the later tests come from these members, so a change here moves them.
constexpr EnhanceStep kCharmStep{6001, 3, 1000, 6101, 4, 800};

TEST(ForgeRules, TheStepOfALevelAndItsScaledNeed) {
    // The row index is the present level, so level 1 reads the second row. Rows 2 and 3 are
    // damaged on purpose and level 4 lies past the end.
    const Value table = json(R"([{"prop": 6001, "count": 1, "money": 200, "baohu": 0, "lucky": 0, "sucRate": 1000},
                                 {"prop": 6002, "count": 3, "money": 1000, "baohu": 6101, "lucky": 4, "sucRate": 955},
                                 {"prop": 6002}, "junk"])");
    // An ASSERT, because the lines after it dereference the optional.
    ASSERT_TRUE(enhanceStepAt(table, 1));
    EXPECT_EQ(enhanceStepAt(table, 1)->baohu, 6101);
    EXPECT_EQ(enhanceStepAt(table, 1)->sucRate, 955);
    // Missing members read 0; a row that is missing or no object is no step; +15 never has one.
    EXPECT_EQ(enhanceStepAt(table, 2)->count, 0);
    EXPECT_EQ(enhanceStepAt(table, 2)->lucky, 0);
    EXPECT_FALSE(enhanceStepAt(table, 3));
    EXPECT_FALSE(enhanceStepAt(table, 4));
    // Seventeen rows for levels 0 to 16, so the refusal at 15 comes from the level limit and not
    // from a table that ends too early.
    Value full = Value::array();
    for (int level = 0; level <= 16; ++level) full.append(json(R"({"prop": 1, "count": 1})"));
    EXPECT_TRUE(enhanceStepAt(full, 14));
    EXPECT_FALSE(enhanceStepAt(full, 15));
    EXPECT_FALSE(enhanceStepAt(full, -1));

    // Levels from the server are held to 0 .. 15.
    const std::pair<int, int> levels[] = {{-3, 0}, {0, 0}, {9, 9}, {15, 15}, {99, 15}};
    for (const auto& [q, held] : levels) EXPECT_EQ(enhanceLevelOf(q), held) << q;

    // Factor 1.5 with base 3 and 1000; 0.8 and 0.4 with base 1; a missing factor reads 0.
    const Value factors = json(R"({"1": 1.5, "2": 0.8, "3": 0.4})");
    // The three cases together pin rounding to the nearest whole number: 4.5 becomes 5 and 0.8
    // becomes 1, which cutting off would miss, while 0.4 becomes 0, which rounding up would miss.
    EXPECT_EQ(stepNeed(kCharmStep, costFactorOf(factors, 1)), (StepNeed{5, 1500}));
    EXPECT_EQ(stepNeed(EnhanceStep{0, 1, 1}, costFactorOf(factors, 2)).material, 1);
    EXPECT_EQ(stepNeed(EnhanceStep{0, 1, 1}, costFactorOf(factors, 3)).material, 0);
    EXPECT_EQ(costFactorOf(factors, 7), 0.0);
    // A factor of 0, as read for a missing entry, makes both needs 0.
    EXPECT_EQ(stepNeed(kCharmStep, 0), (StepNeed{0, 0}));
}

TEST(ForgeRules, TheDotAndTheGlowWantBothScaledNeedsHeld) {
    // The needs are 5 and 1500. Holding exactly that is enough, and one short of either is too
    // little even when the other is covered.
    const struct {
        int held, copper;
        bool affordable;
    } cases[] = {{5, 1500, true}, {4, 1500, false}, {5, 1499, false}, {99, 99999, true}};
    for (const auto& c : cases) EXPECT_EQ(stepAffordable(kCharmStep, 1.5, c.held, c.copper), c.affordable) << c.held << " " << c.copper;
}

TEST(ForgeRules, SetCountsCountEachPieceAtEveryThresholdItReaches) {
    using Levels = std::array<std::optional<int>, 8>;
    // The thresholds are nested, so one piece may count up to three times. In the first row the +9
    // piece joins the seven others for +5, which gives 8, but not for +10, which stays at 7.
    const struct {
        const char* what;
        // An empty optional is a slot without a record; it counts the same as a piece at +0.
        Levels levels;
        SetCounts counts;
    } cases[] = {
        {"seven at +10, one at +9", {10, 10, 10, 10, 10, 10, 10, 9}, {8, 7, 0}},
        {"all eight at +5", {5, 5, 5, 5, 5, 5, 5, 5}, {8, 0, 0}},
        {"a +15 piece counts in all three", {15, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1}},
        {"slots without a record count in none", {std::nullopt, 15, std::nullopt, 4, 0, 0, 0, 0}, {1, 1, 1}},
        {"all at +15", {15, 15, 15, 15, 15, 15, 15, 15}, {8, 8, 8}},
    };
    for (const auto& c : cases) {
        const SetCounts counts = setCounts(c.levels);
        EXPECT_EQ(counts, c.counts) << c.what;
        EXPECT_EQ(setCountAt(counts, 10), c.counts.plus10) << c.what;
    }
    // 7 is no threshold, so the answer is 0 and not the count of the nearest one.
    EXPECT_EQ(setCountAt(SetCounts{8, 7, 1}, 7), 0);
    EXPECT_EQ(setCountText(7), "( 7 / 8 )");
    // The colour changes only with the full set of 8; one piece less still gets the grey.
    EXPECT_EQ(setValueColour(8), (SetColour{156, 255, 0}));
    EXPECT_EQ(setValueColour(7), (SetColour{187, 187, 187}));
}

// A piece at +3 with luck 1 of the charm step, enough of everything, the charm in the bag.
EnhanceFacts ready() {
    // The charm switch and both quiet flags keep their defaults, which the rows below treat as
    // off. A row that needs one of them on sets it itself.
    EnhanceFacts f;
    f.level = 3;
    f.luck = 1;
    // Copper 1500 and material 5 are exactly the scaled need of the charm step, so taking one away
    // is enough to trip a check.
    f.copper = 1500;
    f.gold = 100;
    f.materialHeld = 5;
    f.charmHeld = 1;
    f.charmPrice = 20;
    f.factor = 1.5;
    return f;
}

TEST(ForgeRules, TheChecksBeforeATryInTheirOrder) {
    // The first three rows break a later condition as well as the one they name, so swapping two
    // checks would change the answer: with 1499 copper and no material, copper must be reported.
    const struct {
        const char* what;
        // Applied to a fresh set of facts in each round, so no row sees the changes of another.
        std::function<void(EnhanceFacts&)> change;
        std::optional<EnhanceStep> step;
        EnhanceCheck check;
    } cases[] = {
        {"+15 before anything", [](EnhanceFacts& f) { f.level = 15; f.copper = 0; }, std::nullopt, EnhanceCheck::MaxLevel},
        {"no step for the level", [](EnhanceFacts& f) { f.copper = 0; }, std::nullopt, EnhanceCheck::MaxLevel},
        {"copper one short of 1500, material short too", [](EnhanceFacts& f) { f.copper = 1499; f.materialHeld = 0; },
         kCharmStep, EnhanceCheck::CopperShort},
        {"material one short of 5", [](EnhanceFacts& f) { f.materialHeld = 4; }, kCharmStep, EnhanceCheck::MaterialShort},
        {"exactly 5 and 1500: the charm question", [](EnhanceFacts&) {}, kCharmStep, EnhanceCheck::AskWithoutCharm},
    };
    for (const auto& c : cases) {
        EnhanceFacts facts = ready();
        c.change(facts);
        const EnhanceCheck check = enhanceCheck(c.step, facts);
        EXPECT_EQ(check, c.check) << c.what;
    }
    // STREQ compares the characters; a plain EQ on C strings would compare pointers.
    EXPECT_STREQ(enhanceCheckKey(EnhanceCheck::MaxLevel), "qh_max_level");
    EXPECT_STREQ(enhanceCheckKey(EnhanceCheck::CopperShort), "dialog_money");
    EXPECT_STREQ(enhanceCheckKey(EnhanceCheck::MaterialShort), "qh_no_cl");
    EXPECT_STREQ(enhanceCheckKey(EnhanceCheck::AskWithCharm), "qh_have_bhf");
    EXPECT_STREQ(enhanceCheckKey(EnhanceCheck::AskWithoutCharm), "qh_no_bhf");
    EXPECT_STREQ(enhanceCheckKey(EnhanceCheck::Send), "");
}

TEST(ForgeRules, TheCharmQuestionsSevenRows) {
    // Charm goods 0 marks a step that takes no charm.
    EnhanceStep noCharm = kCharmStep;
    noCharm.baohu = 0;
    // Four conditions send without asking, whatever the switch says: level 0, full luck, a step
    // without a charm, and neither a charm nor its price in gold (19 of 20). Past those, the
    // switch picks the question, and only that question's own quiet flag silences it.
    const struct {
        const char* what;
        std::function<void(EnhanceFacts&)> change;
        EnhanceStep step;
        EnhanceCheck check;
    } cases[] = {
        {"+0, whatever the luck or the charm", [](EnhanceFacts& f) { f.level = 0; f.charmOn = true; }, kCharmStep, EnhanceCheck::Send},
        {"+0 with the charm off", [](EnhanceFacts& f) { f.level = 0; f.luck = 0; }, kCharmStep, EnhanceCheck::Send},
        {"full luck, charm on", [](EnhanceFacts& f) { f.luck = 4; f.charmOn = true; }, kCharmStep, EnhanceCheck::Send},
        {"full luck, charm off", [](EnhanceFacts& f) { f.luck = 4; }, kCharmStep, EnhanceCheck::Send},
        {"the step takes no charm", [](EnhanceFacts&) {}, noCharm, EnhanceCheck::Send},
        {"no charm and too little gold, charm on",
         [](EnhanceFacts& f) { f.charmHeld = 0; f.gold = 19; f.charmOn = true; }, kCharmStep, EnhanceCheck::Send},
        {"no charm and too little gold, charm off", [](EnhanceFacts& f) { f.charmHeld = 0; f.gold = 19; }, kCharmStep,
         EnhanceCheck::Send},
        {"no charm but its price in gold", [](EnhanceFacts& f) { f.charmHeld = 0; f.gold = 20; }, kCharmStep,
         EnhanceCheck::AskWithoutCharm},
        {"charm on, not quieted", [](EnhanceFacts& f) { f.charmOn = true; }, kCharmStep, EnhanceCheck::AskWithCharm},
        {"charm on, quieted", [](EnhanceFacts& f) { f.charmOn = true; f.haveBhfQuiet = true; }, kCharmStep, EnhanceCheck::Send},
        {"charm on, only the other question quieted", [](EnhanceFacts& f) { f.charmOn = true; f.noBhfQuiet = true; },
         kCharmStep, EnhanceCheck::AskWithCharm},
        {"charm off, not quieted", [](EnhanceFacts&) {}, kCharmStep, EnhanceCheck::AskWithoutCharm},
        {"charm off, quieted", [](EnhanceFacts& f) { f.noBhfQuiet = true; }, kCharmStep, EnhanceCheck::Send},
        {"charm off, only the other question quieted", [](EnhanceFacts& f) { f.haveBhfQuiet = true; }, kCharmStep,
         EnhanceCheck::AskWithoutCharm},
    };
    for (const auto& c : cases) {
        EnhanceFacts facts = ready();
        c.change(facts);
        EXPECT_EQ(charmQuestion(c.step, facts), c.check) << c.what;
        // No row touches copper or material or reaches +15, so the full check gets past its
        // earlier stages and must agree with the charm question alone.
        EXPECT_EQ(enhanceCheck(c.step, facts), c.check) << c.what;
    }
}

TEST(ForgeRules, PanelTexts) {
    // Rates are in thousandths, so 955 is 95.5% and 1 is 0.1%. One decimal is kept even for whole
    // percentages.
    const std::pair<int, const char*> rates[] = {{955, "95.5%"}, {1000, "100.0%"}, {0, "0.0%"}, {1, "0.1%"}};
    for (const auto& [rate, text] : rates) EXPECT_EQ(successRateText(rate), text) << rate;
    EXPECT_DOUBLE_EQ(luckPercent(3, 4), 75.0);
    // A full luck of 0 or below gives 0 percent, so the division never sees such a divisor.
    EXPECT_DOUBLE_EQ(luckPercent(2, 0), 0.0);
    EXPECT_DOUBLE_EQ(luckPercent(0, -1), 0.0);
    EXPECT_EQ(countText(2, 0), "2/0");
}

TEST(ForgeRules, TheTabByHintAndQuestAndTheTierButtonsGate) {
    // Only hint 2 leads to the advance tab, and only if the quest allows it: the same hint at
    // quest 1012 falls back to the enhancement tab, as do a missing hint and the unknown hint 7.
    const struct {
        std::optional<int> hint;
        int quest;
        int tab;
    } tabs[] = {{2, 1012, kTabEnhance}, {std::nullopt, 1012, kTabEnhance}, {2, 1040, kTabAdvance}, {0, 1040, kTabEnhance},
                {std::nullopt, 1040, kTabEnhance}, {1, 1040, kTabEnhance}, {7, 1040, kTabEnhance}};
    // The -1 only stands for a missing hint in the failure message.
    for (const auto& c : tabs) EXPECT_EQ(forgeTabFor(c.hint, c.quest), c.tab) << c.hint.value_or(-1) << " " << c.quest;

    // Quest 1028 opens the gate once its state is 2. Before it no state helps, as 1027 in state 2
    // shows, and after it the state no longer matters, as 1029 in state 0 shows.
    const struct {
        int quest, state;
        bool shown;
    } gates[] = {{1027, 2, false}, {1028, 0, false}, {1028, 1, false}, {1028, 2, true}, {1029, 0, true}, {1040, 1, true}};
    for (const auto& c : gates) EXPECT_EQ(tierButtonShown(c.quest, c.state), c.shown) << c.quest << " " << c.state;
}

}  // namespace
}  // namespace vek
