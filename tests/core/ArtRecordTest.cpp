/*
 * Checks the rules that turn an art's record into costs, attribute values, previews, labels and
 * image names. Most tests read two constant tables, the art and its mnemonics, and write smaller
 * records inline where a member has to be absent or of the wrong type. The attribute list made by
 * bonusAttributes is what applyMnemonics then changes in place. Tiers count from 1 and practice
 * levels from 0 to 5. Input outside its range is expected to give zero, an empty result or a
 * fallback, and sums that leave the int range stop at its ends.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/ArtRecord.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::json;

// Tiers 1 and 2 of one art: practice costs, three bases at tier 2, level additions, mnemonics.
const Value& art() {
    // Built once and shared by const reference. Row tier - 1 of "_chongshu" holds the bases by
    // attribute index, while "_chongshuLev" is keyed by the tier as text, then attribute, then
    // level: "1", attribute 4, level 5 gives 10.
    static const Value record = json(R"({
        "_id": 301, "_kfName": "A", "_weaponType": 20,
        "_lev_propNum": [[1, 2, 3, 4, 5], [6, 7, 8, 9, 10]],
        "_chong_propC": [20, 30, 40, 50, 60, 70, 80, 90],
        "_chongshu": [[0, 0, 0, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0, 50],
                      [100, 0, 0, 0, 300, 0, 0, 7, 0, 0, 0, 0, 0, 0],
                      [150, 0, 0, 0, 400, 0, 0, 9]],
        "_chongshuLev": {"1": [[], [], [], [], [0, 0, 0, 0, 0, 10], [], [], [], [], [], [], [], [], [0, 1, 2, 3, 4, 5]],
                         "2": [[0, 5, 5, 5, 5, 25], [], [], [], [0, 10, 20, 30, 40, 50]]},
        "_kouJueId": [5001, 5002, 5003, 5004],
        "_waiGong": 100, "_neiGong": 0, "_mingZhong": 40, "_buffToSelfId": 9})");
    return record;
}

const Value& koujue() {
    // Keyed by the ids in "_kouJueId". "_lev" starts at slot level 1, so level 2 of 5001 reads its
    // second entry, 30. A "_ratio" of 0 adds that number as it is; 1 adds it in ten-thousandths of
    // the value.
    static const Value table = json(R"({
        "5001": {"_attrIndex": 4, "_ratio": 0, "_lev": [10, 30]},
        "5002": {"_attrIndex": -1, "_ratio": 0, "_lev": [999]},
        "5003": {"_attrIndex": 4, "_ratio": 1, "_lev": [250, 500]},
        "5004": {"_attrIndex": 13, "_ratio": 0, "_lev": [2147483647]}})");
    return table;
}

// Levels 0 to 4 read the tier's practice row, so tier 2 level 3 costs 9; level 5 reads the
// breakthrough list instead, so tier 1 costs 20. The material depends on the tier alone, which is
// why a level out of range costs 0 but still names 2020.
TEST(ArtRecord, PracticeCostAndBreakthroughMaterial) {
    struct Case {
        int tier, level, cost, material;
    };
    const Case cases[] = {
        {1, 0, 1, 2020}, {1, 4, 5, 2020}, {2, 3, 9, 2020}, {1, 5, 20, 2020},
        {4, 5, 50, 2020}, {5, 5, 60, 2021}, {8, 5, 90, 2021},
        {9, 0, 0, 0}, {9, 5, 0, 0},               // the last tier: nothing
        {3, 2, 0, 2020},                          // no practice list for tier 3
        {0, 1, 0, 0}, {-1, 1, 0, 0}, {10, 1, 0, 0}, {INT_MAX, 1, 0, 0},
        {1, 6, 0, 2020}, {1, -1, 0, 2020}, {1, INT_MIN, 0, 2020},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tier " << c.tier << " level " << c.level);
        EXPECT_EQ(practiceCost(art(), c.tier, c.level), c.cost);
        EXPECT_EQ(breakthroughMaterial(c.tier), c.material);
    }
}

TEST(ArtRecord, BonusAttributesAreTheFirstTwoNonZeroBasesWithTheirLevelAddition) {
    using A = std::vector<ArtAttribute>;
    EXPECT_EQ(bonusAttributes(art(), 1, 0), (A{{4, 200}, {13, 50}}));
    EXPECT_EQ(bonusAttributes(art(), 1, 5), (A{{4, 210}, {13, 55}}));
    // Tier 2 has bases at attributes 0, 4 and 7; the scan goes by index, so 7 is dropped. Level 3
    // adds 5 to 100 and 30 to 300.
    EXPECT_EQ(bonusAttributes(art(), 2, 3), (A{{0, 105}, {4, 330}}));  // three bases: two shown
    EXPECT_EQ(bonusAttributes(art(), 0, 0), A{});
    EXPECT_EQ(bonusAttributes(art(), 10, 0), A{});
    EXPECT_EQ(bonusAttributes(art(), 2, 9), (A{{0, 100}, {4, 300}}));  // a level out of range adds nothing
    EXPECT_EQ(bonusAttributes(json(R"({"_chongshu": "x"})"), 1, 0), A{});
}

TEST(ArtRecord, MnemonicEffects) {
    struct Case {
        const char* what;
        // The level of each of the four slots, in the order of the art's mnemonic ids.
        std::array<int, 4> kj;
        int blood, force;
    };
    // Slots apply in order to the running value: 200 + 30 = 230, then 230 * 500 / 10000 = 11.5,
    // which is cut to 11 and gives 241. Taking the share from the base of 200 would give 240.
    const Case cases[] = {
        {"no slot upgraded", {0, 0, 0, 0}, 200, 50},
        {"flat 30 on 200", {2, 0, 0, 0}, 230, 50},
        {"an attribute index of -1 changes nothing", {0, 1, 0, 0}, 200, 50},
        {"proportional 500 on 200", {0, 0, 2, 0}, 210, 50},
        {"flat in slot 0, then proportional in slot 2", {2, 0, 2, 0}, 241, 50},
        {"a level past the mnemonic's list", {5, 0, 0, 0}, 200, 50},
        {"negative levels are not upgraded", {-1, -1, -1, -1}, 200, 50},
        {"a sum past the int range stops at its end", {0, 0, 0, 1}, 200, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, because applyMnemonics changes the list it is given.
        std::vector<ArtAttribute> shown = bonusAttributes(art(), 1, 0);
        applyMnemonics(shown, art(), koujue(), c.kj);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].value, c.blood);
        EXPECT_EQ(shown[1].value, c.force);
    }
}

TEST(ArtRecord, BreakthroughPreviewAndNewMnemonic) {
    using B = std::vector<BreakthroughValue>;
    // Each entry pairs the value at level 5 with the next tier's base: 200 + 10 against 300. The
    // current tier picks the attributes, so 13 stays with a next value of 0, and attribute 0, new
    // at tier 2, is not shown.
    EXPECT_EQ(breakthroughPreview(art(), 1), (B{{4, 210, 300}, {13, 55, 0}}));
    EXPECT_EQ(breakthroughPreview(art(), 2), (B{{0, 125, 150}, {4, 350, 400}}));
    EXPECT_EQ(breakthroughPreview(art(), 0), B{});

    struct Case {
        int tier;
        std::optional<int> mnemonic;
    };
    // Tiers 2, 4 and 7 bring the second, third and fourth id. The first, 5001, comes with none of
    // the tiers tried here.
    const Case cases[] = {{1, std::nullopt}, {2, 5002}, {3, std::nullopt}, {4, 5003},
                          {7, 5004}, {8, std::nullopt}, {0, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(newMnemonicAt(art(), c.tier), c.mnemonic) << c.tier;
    // Tier 4 needs the third id; a list that is too short gives nothing.
    EXPECT_EQ(newMnemonicAt(json(R"({"_kouJueId": [1]})"), 4), std::nullopt);
}

TEST(ArtRecord, StarUpValuesAndRatios) {
    EXPECT_EQ(starValue(100, 2, 3), 169);
    EXPECT_EQ(starValue(100, 1, 1), 100);
    EXPECT_EQ(starValue(100, 9, 9), 2808);
    // 0 and 10 are outside the range of the second argument and give 0, while extreme bases stop
    // at the ends of int instead of wrapping.
    EXPECT_EQ(starValue(100, 0, 3), 0);
    EXPECT_EQ(starValue(100, 10, 3), 0);
    EXPECT_EQ(starValue(INT_MAX, 9, 9), INT_MAX);
    EXPECT_EQ(starValue(INT_MIN, 9, 9), INT_MIN);
    EXPECT_DOUBLE_EQ(gradeRatio(5), 2.4);
    EXPECT_DOUBLE_EQ(tierRatio(7), 3.59);
    EXPECT_DOUBLE_EQ(tierRatio(-3), 0);

    using A = std::vector<ArtAttribute>;
    // Without a buff the bases come from the record's own members, and the zero "_neiGong" is
    // skipped.
    EXPECT_EQ(starBases(art(), Value()), (A{{0, 100}, {7, 40}}));
    const Value buff = json(R"({"_count": [0, 0, 0, 12, 0, 0, 5, 7]})");
    // Buff counts are indexed by attribute. 12 at index 3 and 5 at index 6 fill the two places, so
    // neither the 7 at index 7 nor the record's own 3 is shown.
    EXPECT_EQ(starBases(json(R"({"_mingZhong": 3})"), buff), (A{{3, 12}, {6, 5}}));
    EXPECT_EQ(starBases(json(R"({})"), json(R"({"_count": "x"})")), A{});
}

TEST(ArtRecord, SchoolFilterWeaponLabelAndUltimates) {
    struct School {
        int weaponType, school;
        bool open;
    };
    const School schools[] = {{0, 0, true}, {0, 2, true}, {20, 1, true}, {20, 0, false}, {20, 2, false},
                              {21, 2, true}, {21, 1, false}, {5, 0, false}, {5, 1, false}, {-1, 2, false}};
    for (const School& c : schools) EXPECT_EQ(openToSchool(c.weaponType, c.school), c.open) << c.weaponType << "/" << c.school;
    // Type 20 would open the art to school 1, but the same number as text does not. A record
    // without the member is open to school 0, as type 0 is.
    EXPECT_FALSE(recordOpenToSchool(json(R"({"_weaponType": "20"})"), 1));
    EXPECT_TRUE(recordOpenToSchool(json(R"({})"), 0));

    EXPECT_EQ(weaponLabel(20), "剑法");
    EXPECT_EQ(weaponLabel(21), "刀法");
    EXPECT_EQ(weaponLabel(0), "拳法");
    EXPECT_EQ(weaponLabel(5), "拳法");

    struct Ultimate {
        const char* assemble;
        std::vector<int> parts;
    };
    // One bad entry, be it text or a zero id, rejects the whole list rather than being skipped,
    // and so does a fourth part.
    const Ultimate ultimates[] = {
        {R"({"assemble": [301, 302]})", {301, 302}},
        {R"({"assemble": [301, 302, 303]})", {301, 302, 303}},
        {R"({"assemble": []})", {}},
        {R"({})", {}},
        {R"({"assemble": [1, 2, 3, 4]})", {}},
        {R"({"assemble": [301, "302"]})", {}},
        {R"({"assemble": [301, 0]})", {}},
        {R"({"assemble": {"0": 301}})", {}},
        {R"({"assemble": "301,302"})", {}},
    };
    for (const Ultimate& c : ultimates) {
        SCOPED_TRACE(c.assemble);
        EXPECT_EQ(ultimateParts(json(c.assemble)), c.parts);
        // Both functions have to agree: an art is an ultimate exactly when its parts can be read.
        EXPECT_EQ(isUltimate(json(c.assemble)), !c.parts.empty());
    }
}

TEST(ArtRecord, LabelsKeysAndFrames) {
    EXPECT_EQ(artAttributeLabel(0), "外攻：");
    EXPECT_EQ(artAttributeLabel(12), "恢复：");
    EXPECT_EQ(artAttributeLabel(13), "内力：");
    // 13 is the last attribute index; past either end the label is empty.
    EXPECT_EQ(artAttributeLabel(14), "");
    EXPECT_EQ(artAttributeLabel(-1), "");
    EXPECT_EQ(tierNameKey(3), "wuxue_chong_3");
    // A tier below the first falls back to the name of tier 1.
    EXPECT_EQ(tierNameKey(0), "wuxue_chong_1");
    EXPECT_EQ(learnedArtFrame(301), "ico_301.png");
    EXPECT_EQ(unlearnedArtFrame(301), "ico_301_1.png");
}

}  // namespace
}  // namespace vek
