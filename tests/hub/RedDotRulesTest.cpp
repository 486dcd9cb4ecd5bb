/*
 * Exercises the red dot rules as plain functions, without a hub or a timer: they take the player's
 * facts, and where needed tables and a bag lookup, and return a yes or no or a hint number. 0
 * means no hint; where two hints compete, in the meridian and forge rules, 2 wins over 1. Many
 * cases sit on both sides of a limit, such as 100 and 99 soul, so a shifted comparison shows up.
 */
#include "hub/RedDotRules.h"

#include <cmath>
#include <limits>
#include <map>

#include <gtest/gtest.h>

#include "hub/HubFixtures.h"

namespace vek {
namespace {

using hubtest::fixture;

// The lambda owns a copy of the map, so the lookup stays valid after this function returns; goods
// not listed count as 0.
BagCount bagOf(std::map<int, int> goods) {
    return [goods](int id) {
        auto it = goods.find(id);
        return it == goods.end() ? 0 : it->second;
    };
}

// 951868799 and 951868800 are one second apart across the end of a leap-year February, so a
// calendar that drifts by a day fails here. Months count from 1.
TEST(RedDotTime, MonthOfServerTime) {
    EXPECT_EQ(monthOfServerTime(0), 1);               // 1970-01-01
    EXPECT_EQ(monthOfServerTime(951782400), 2);       // 2000-02-29 00:00
    EXPECT_EQ(monthOfServerTime(951868799), 2);       // 2000-02-29 23:59:59
    EXPECT_EQ(monthOfServerTime(951868800), 3);       // 2000-03-01
    EXPECT_EQ(monthOfServerTime(1735689599), 12);     // 2024-12-31 23:59:59
    EXPECT_EQ(signInTableName(5), "sign_5.data");
}

// The comparison is strict: a draw time of 99 has passed at 100, a time of 100 has not.
TEST(RedDotCanwu, FreeDrawDotOnceItsTimeHasPassed) {
    EXPECT_TRUE(canwuDot(99, 100));
    EXPECT_FALSE(canwuDot(100, 100));
    EXPECT_FALSE(canwuDot(101, 100));
    EXPECT_FALSE(canwuDot(std::nullopt, 100));
}

TEST(RedDotSignIn, TodayAndTheSecondClaimAndTheOnlineGift) {
    const Value month = fixture("sign_5.data");  // day 2 allows a second claim from VIP 3
    struct Case {
        const char* what;
        SignInFacts facts;
        bool dot;
    };
    // The online gift cases start with 4, 0, 0, which the second case shows to give no dot by
    // itself, so the last three values decide. The gift is already due when its time equals the
    // current one (500 and 500), unlike the free draw above.
    const Case cases[] = {
        {"today's row exists, nothing claimed", {1, 0, 0, {}, {}, 0}, true},
        {"every day of the month signed", {4, 0, 0, {}, {}, 0}, false},
        {"signed once, VIP below the second claim", {2, 1, 2, {}, {}, 0}, false},
        {"signed once, VIP reaches the second claim", {2, 1, 3, {}, {}, 0}, true},
        {"second claim taken", {2, 2, 3, {}, {}, 0}, false},
        {"signed on a day without a second claim", {1, 1, 9, {}, {}, 0}, false},
        {"online gift due", {4, 0, 0, 0, 500, 500}, true},
        {"online gift not due yet", {4, 0, 0, 0, 501, 500}, false},
        {"online gift taken", {4, 0, 0, 1, 100, 500}, false},
        {"online gift time not pushed", {4, 0, 0, 0, {}, 500}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(signInDot(month, c.facts), c.dot);
    }
    EXPECT_FALSE(signInDot(Value(), SignInFacts{0, 0, 0, {}, {}, 0}));
}

TEST(RedDotXinfa, NextStageAffordableAndLeft) {
    const Value stages = fixture("xinfa.data");
    struct Case {
        int active;
        int soul;
        int hint;
    };
    // The soul needed may be met exactly: with 0 stages 100 is enough and 99 is not, and with 1
    // stage 300 is enough. With 3 or 7 active even 99999 does not help.
    const Case cases[] = {
        {0, 100, 1}, {0, 99, 0}, {1, 300, 1}, {2, 899, 0}, {2, 5000, 1},
        {3, 99999, 0},  // every stage active: nothing left, though no row follows
        {7, 99999, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.active << " stages, soul " << c.soul);
        EXPECT_EQ(xinfaHint(stages, c.active, c.soul), c.hint);
    }
}

TEST(RedDotJingmai, RealmOverMeridianAndTheirConditions) {
    const Value mai = fixture("jingmai.data");
    const Value jingjie = fixture("jingjie.data");  // row r: count r + 1 of goods 6100 + r
    MeridianFacts base;
    base.mai.fill(1);  // next meridian row 2 needs 120 qi
    base.jingjie.fill(3);
    base.roleLevel = 10;
    base.qiHeld = 120;
    base.xiulian = 1;
    base.task = 1017;
    const BagCount realmGoods = bagOf({{6104, 5}});  // next realm level 4: 5 of 6104

    struct Case {
        const char* what;
        std::function<void(MeridianFacts&)> edit;
        BagCount bag;
        int hint;
    };
    // Realm 3 reads row 4 and a lowest realm of 1 reads row 2, which asks for 3 of 6102, but
    // realms 20 and 21 read rows 20 and 21 (21 of 6120, 22 of 6121). The last case sets xiulian to
    // 0 so that a meridian hint of 1 cannot hide the result of the realm check.
    const Case cases[] = {
        {"both possible: realm wins", [](MeridianFacts&) {}, realmGoods, 2},
        {"realm before quest 1017", [](MeridianFacts& f) { f.task = 1016; }, realmGoods, 1},
        {"meridian only", [](MeridianFacts&) {}, bagOf({}), 1},
        {"qi short", [](MeridianFacts& f) { f.qiHeld = 119; }, bagOf({}), 0},
        {"no practice points", [](MeridianFacts& f) { f.xiulian = 0; }, bagOf({}), 0},
        {"meridian above the role level", [](MeridianFacts& f) { f.roleLevel = 1; }, bagOf({}), 0},
        {"meridian row absent", [](MeridianFacts& f) { f.mai[8] = 9; }, bagOf({}), 0},
        {"the lowest realm counts", [](MeridianFacts& f) { f.jingjie[4] = 1; }, bagOf({{6102, 3}}), 2},
        {"realm at 20 reads its own row", [](MeridianFacts& f) { f.jingjie.fill(20); }, bagOf({{6120, 21}}), 2},
        {"realm at 21 reads its own row", [](MeridianFacts& f) { f.jingjie.fill(21); }, bagOf({{6121, 22}}), 2},
        {"realm at 20: next row is not read", [](MeridianFacts& f) { f.jingjie.fill(20); f.xiulian = 0; },
         bagOf({{6121, 99}}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeridianFacts facts = base;
        c.edit(facts);
        EXPECT_EQ(jingmaiHint(mai, jingjie, facts, c.bag), c.hint);
    }
}

TEST(RedDotWuxue, FragmentsReachingTheStudyNumberOfASchoolArt) {
    const Value arts = fixture("out.data");
    auto record = [&arts](int id) { return arts[std::to_string(id)]; };
    ArtFacts facts;
    facts.catalogue = {101, 102, 103, 104, 105, 106};
    facts.learned = {105};
    struct Case {
        const char* what;
        int school;
        std::map<int, int> bag;
        int hint;
    };
    // The first art gives a hint even with school 0, while the sword art counts for school 1 and
    // not for 2 or 0. The bags with 99 fragments rule out a shortage as the cause of 0.
    const Case cases[] = {
        {"as many fragments as the study number", 0, {{8101, 10}}, 1},
        {"one fragment short", 0, {{8101, 9}}, 0},
        {"sword art for school 1", 1, {{8102, 5}}, 1},
        {"sword art for school 2", 2, {{8102, 5}}, 0},
        {"sword art without a school", 0, {{8102, 5}}, 0},
        {"broadsword art for school 2", 2, {{8103, 5}}, 1},
        {"another weapon type never counts", 1, {{8104, 99}}, 0},
        {"a learned art never counts", 0, {{8105, 99}}, 0},
        {"nothing in the bag", 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The facts are shared by all cases, so the school has to be set on every pass.
        facts.school = c.school;
        EXPECT_EQ(wuxueHint(facts, record, bagOf(c.bag)), c.hint);
    }
}

// Loads the forge tables and builds a player with one worn piece, which the tests then vary.
// GoogleTest makes a new object for each test, so edits do not spread.
class RedDotForge : public ::testing::Test {
protected:
    Value qianghua = fixture("qianghua.data");
    Value xiaofei = fixture("xiaofei.data");
    Value lev = fixture("jinjieLev.data");
    Value special = fixture("jinjieSpecial.data");
    Value common = fixture("jinjieCommon.data");
    // Members are initialized in declaration order, so this has to stay below the five values it
    // is built from.
    ForgeTables tables{qianghua, xiaofei, lev, special, common};

    // A weapon (type 1, factor 1.5) at enhancement 0 and tier 1.
    ForgeFacts facts(int level, int tier, int copper, int task) {
        ForgeFacts f;
        f.worn = {WornPiece{1, 9001, level, 1, tier}};
        f.copper = copper;
        f.roleLevel = 25;
        f.task = task;
        return f;
    }
};

TEST_F(RedDotForge, EnhancementCostsScaledByTheItemTypesFactor) {
    // Level 0 costs 2 × 1.5 = 3 of 5001 and 100 × 1.5 = 150 copper.
    EXPECT_EQ(forgeHint(facts(0, 1, 150, 1000), tables, bagOf({{5001, 3}})), 1);
    // One copper short, then one piece of goods short: either alone stops the hint. Quest 1000
    // keeps the tier advance out of the result.
    EXPECT_EQ(forgeHint(facts(0, 1, 149, 1000), tables, bagOf({{5001, 3}})), 0);
    EXPECT_EQ(forgeHint(facts(0, 1, 150, 1000), tables, bagOf({{5001, 2}})), 0);
    // Level 15 never enhances, even with a row for it.
    EXPECT_EQ(forgeHint(facts(15, 1, 1 << 30, 1000), tables, bagOf({{5005, 99}})), 0);
    // A factor stored as text reads as a real; a type without a factor gives nothing.
    ForgeFacts wrist = facts(0, 1, 100, 1000);
    wrist.worn[0].slot = 2;
    wrist.worn[0].type = 2;
    EXPECT_EQ(forgeHint(wrist, tables, bagOf({{5001, 2}})), 1);
    wrist.worn[0].type = 9;
    EXPECT_EQ(forgeHint(wrist, tables, bagOf({{5001, 99}})), 0);
}

TEST_F(RedDotForge, TierAdvanceFromQuest1031WithBothMaterialsAndTheLevel) {
    // Tier 1 to 2 of slot 1: 2 × 1.5 = 3 of 7101 and 4 × 1.5 = 6 of 7000, level 20.
    const BagCount enough = bagOf({{7101, 3}, {7000, 6}});
    // Level 15 cannot enhance, so a hint here can only come from the tier advance. The quest limit
    // includes 1031 itself; 1030 is too early.
    EXPECT_EQ(forgeHint(facts(15, 1, 0, 1031), tables, enough), 2);
    EXPECT_EQ(forgeHint(facts(15, 1, 0, 1030), tables, enough), 0);
    EXPECT_EQ(forgeHint(facts(15, 1, 0, 1031), tables, bagOf({{7101, 3}, {7000, 5}})), 0);
    ForgeFacts low = facts(15, 1, 0, 1031);
    low.roleLevel = 19;
    EXPECT_EQ(forgeHint(low, tables, enough), 0);
    // Tier 9 and above never advance.
    EXPECT_EQ(forgeHint(facts(15, 9, 0, 1031), tables, enough), 0);
    // Both materials the same goods: no advance (slot 2, tier 2 to 3 uses 7201 twice).
    ForgeFacts wrist = facts(15, 2, 0, 1031);
    wrist.worn[0].slot = 2;
    wrist.worn[0].type = 2;
    EXPECT_EQ(forgeHint(wrist, tables, bagOf({{7201, 99}})), 0);
    // The tier hint wins over an enhancement hint.
    EXPECT_EQ(forgeHint(facts(0, 1, 1000, 1031), tables, bagOf({{7101, 3}, {7000, 6}, {5001, 3}})), 2);
}

TEST_F(RedDotForge, EmptySlotsAndMissingTablesGiveNothing) {
    // Copper and goods are plentiful, so goods id 0, an empty slot, is the reason for no hint.
    ForgeFacts empty = facts(0, 1, 1 << 30, 1031);
    empty.worn[0].goodsId = 0;
    EXPECT_EQ(forgeHint(empty, tables, bagOf({{5001, 99}, {7101, 99}, {7000, 99}})), 0);
    EXPECT_EQ(forgeHint(facts(0, 1, 1 << 30, 1031), ForgeTables{}, bagOf({{5001, 99}})), 0);
}

TEST(RedDotCost, ScaledCostRoundsHalfUp) {
    EXPECT_EQ(scaledCost(3, 1.5), 5);  // 4.5 rounds up
    EXPECT_EQ(scaledCost(2, 1.2), 2);  // 2.4 rounds down
    EXPECT_EQ(scaledCost(0, 3.0), 0);
}

// Converting a double outside the int range is undefined in C++, so results are held at the
// nearest limit, and NaN, which has no nearest limit, gives 0.
TEST(RedDotCost, ScaledCostStaysInTheIntRange) {
    const int top = std::numeric_limits<int>::max();
    const int bottom = std::numeric_limits<int>::min();
    EXPECT_EQ(scaledCost(top, 1e300), top);
    EXPECT_EQ(scaledCost(2LL * top, 1.0), top);  // a sum of two bases past the range
    EXPECT_EQ(scaledCost(5, -1e300), bottom);
    EXPECT_EQ(scaledCost(5, std::nan("")), 0);
    EXPECT_EQ(scaledCost(5, std::numeric_limits<double>::infinity()), top);
}

}  // namespace
}  // namespace vek
