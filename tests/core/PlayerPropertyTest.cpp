/*
 * Checks how a role's attributes and power are worked out, first on small tables with a hand-built
 * HeroSheet, then through the PlayerProperty singleton over the host's player record, and last
 * with the shipped data. An attribute total adds its level, equipment, set and meridian parts and
 * rounds once at the end. Base power takes a twentieth of health plus the other totals and stays
 * cached, so a test that changes the role has to drop it before asking for power again.
 */
#include "core/PlayerProperty.h"

#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/GlobalCache.h"
#include "core/GlobalData.h"
#include "core/VekDefine.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "peers/game/GamePeer.h"
#include "testkit/NetKit.h"
#include "testkit/TestKit.h"

namespace vek {
namespace {

// A failed parse is reported and the function still returns, because GoogleTest's fatal assertions
// can't be used in a function that returns a value.
Value readFixture(const std::string& name) {
    std::ifstream in(testkit::dataPath("core/property/" + name));
    std::stringstream text;
    text << in.rdbuf();
    Value value;
    EXPECT_TRUE(Value::parse(text.str(), value)) << name;
    return value;
}

// The fixture tables of tests/data/core/property, read once per test.
class PropertyArithmetic : public ::testing::Test {
protected:
    PropertyArithmetic() {
        for (const char* name : {"renwujichu.data", "prop.data", "pinjie.data", "xiaoguo.data", "quanShenQh.data",
                                 "jingmai.data", "jingjie.data", "zhaoShiBigLevelPowerRatio.data",
                                 "zhaoShiLevelPowerRatio.data", "xinfa.data"}) {
            files_[name] = readFixture(name);
        }
        tables.levels = files_["renwujichu.data"];
        // Goods are looked up on demand, with the id as a text key. The lambda reads files_
        // through this; files_ is declared before tables and so is destroyed after it.
        tables.goods = [this](int id) { return files_["prop.data"][std::to_string(id)]; };
        tables.pinjie = files_["pinjie.data"];
        tables.xiaoguo = files_["xiaoguo.data"];
        tables.quanShenQh = files_["quanShenQh.data"];
        tables.jingmai = files_["jingmai.data"];
        tables.jingjie = files_["jingjie.data"];
        tables.bigLevelRatio = files_["zhaoShiBigLevelPowerRatio.data"];
        tables.levelRatio = files_["zhaoShiLevelPowerRatio.data"];
        tables.xinfa = files_["xinfa.data"];
    }

    static HeroSheet allSlots(int goodsId, int q) {
        HeroSheet hero;
        for (auto& slot : hero.worn) slot = WornItem{goodsId, q};
        return hero;
    }

    std::map<std::string, Value> files_;
    PropertyTables tables;
};

TEST_F(PropertyArithmetic, LevelPartReadsTheRowBelowTheLevelAndAddsTheSecondKeyFromAccuracyOn) {
    HeroSheet hero;
    hero.lev = 1;
    // Index 0 is filler, since attribute ids run from 1 to 12. Level 1 reads row 0.
    const int expected[13] = {0, 1000, 10, 20, 30, 40, 50, 6, 8, 10, 12, 14, 16};
    for (int id = 1; id <= 12; ++id) EXPECT_EQ(attrLevelPart(tables, hero, id), expected[id]) << "id " << id;

    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    // Levels 0 and 3 fall just outside the two rows, at index -1 and 2. For kMin even lev - 1
    // would overflow an int, so the range has to be checked before subtracting.
    for (int lev : {0, 3, -1, kMin, kMax}) {  // no row: every level part is 0
        hero.lev = lev;
        EXPECT_EQ(attrLevelPart(tables, hero, PlayerProperty::qx), 0) << "level " << lev;
    }
    EXPECT_EQ(attrLevelPart(tables, hero, 13), 0);
}

TEST_F(PropertyArithmetic, EquipmentPartAddsTheGradeBonusOnlyWhereItApplies) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, WornItem>> worn;  // slot index 0..7, item
        int id;
        double expected;
    };
    // The bonus goes only to attributes the item has: speed becomes 5 + 75 = 80, while health
    // stays 0 and not 75. Goods 103 ends at 40 + 3 = 43. The last case is 175 + 50 = 225, as 103
    // brings no outer attack.
    const std::vector<Case> cases = {
        {"unenhanced weapon", {{0, {101, 0}}}, PlayerProperty::wg, 100},
        // grade bonus floor(60 x 1.25 + 0.5) = 75 on every attribute the item has
        {"enhanced weapon, outer attack", {{0, {101, 3}}}, PlayerProperty::wg, 175},
        {"enhanced weapon, speed", {{0, {101, 3}}}, PlayerProperty::sd, 80},
        {"enhanced weapon, an attribute it lacks", {{0, {101, 3}}}, PlayerProperty::qx, 0},
        {"item of tier 0 takes no bonus", {{2, {102, 5}}}, PlayerProperty::wg, 50},
        // 10 x 0.25 = 2.5: halves go up per item
        {"half bonus rounds up", {{3, {103, 1}}}, PlayerProperty::wf, 43},
        {"goods id 0 adds nothing", {{0, {0, 9}}}, PlayerProperty::wg, 0},
        {"unknown goods adds nothing", {{0, {555, 9}}}, PlayerProperty::wg, 0},
        {"items add up", {{0, {101, 3}}, {2, {102, 5}}, {3, {103, 1}}}, PlayerProperty::wg, 225},
    };
    for (const Case& c : cases) {
        HeroSheet hero;
        for (const auto& [slot, item] : c.worn) hero.worn[static_cast<size_t>(slot)] = item;
        EXPECT_EQ(attrEquipPart(tables, hero, c.id), c.expected) << c.what;
    }
}

// The lowest grade among the eight slots picks the row, and rows do not add up: with 15 everywhere
// health gets the 150 of row 15 alone, and seven slots at 14 with one at 10 get row 10. One empty
// slot rules out a row altogether.
TEST_F(PropertyArithmetic, SetPartTakesOnlyTheHighestRowAllEightSlotsReach) {
    struct Case {
        const char* what;
        HeroSheet hero;
        int id;
        double expected;
    };
    HeroSheet sevenAt15 = allSlots(104, 15);
    sevenAt15.worn[7].reset();
    HeroSheet sevenAt15OneAt5 = allSlots(104, 15);
    sevenAt15OneAt5.worn[7] = WornItem{104, 5};
    HeroSheet mixed10 = allSlots(104, 14);
    mixed10.worn[0] = WornItem{104, 10};

    const std::vector<Case> cases = {
        {"all at 15: row 15 alone", allSlots(104, 15), PlayerProperty::qx, 150},
        {"all at 15, inner defence", allSlots(104, 15), PlayerProperty::nf, 24},
        {"all at 10 to 14: row 10", mixed10, PlayerProperty::wg, 10},
        {"all at 5: row 5", allSlots(104, 5), PlayerProperty::wf, 6},
        {"all at 4: no row", allSlots(104, 4), PlayerProperty::qx, 0},
        {"seven at 15 and one slot empty: no row", sevenAt15, PlayerProperty::qx, 0},
        {"seven at 15 and one at 5: row 5", sevenAt15OneAt5, PlayerProperty::ng, 7},
        {"speed has no set key", allSlots(104, 15), PlayerProperty::sd, 0},
        {"accuracy has no set key", allSlots(104, 15), PlayerProperty::mz, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(attrSetPart(tables, c.hero, c.id), c.expected) << c.what;
}

TEST_F(PropertyArithmetic, MeridianPartReadsEachAttributesOwnMeridianAndRealm) {
    HeroSheet hero;
    hero.mai.fill(1);
    // Id 2 gets nothing from the meridians. The other eleven ids share nine values, 11 to 19: ids
    // 3 and 5 both give 11, ids 4 and 6 both give 12.
    const double plain[13] = {0, 13, 0, 11, 12, 11, 12, 15, 16, 14, 18, 19, 17};
    for (int id = 1; id <= 12; ++id) EXPECT_EQ(attrMeridianPart(tables, hero, id), plain[id]) << "id " << id;

    hero.jingjie[2] = 1;  // health's meridian raised by 5%
    // The part stays unrounded, 13 x 1.05 = 13.65; rounding here as well as in the total could
    // shift the sum.
    EXPECT_DOUBLE_EQ(attrMeridianPart(tables, hero, PlayerProperty::qx), 13.65);
    EXPECT_EQ(attrMeridianPart(tables, hero, PlayerProperty::wg), 11);  // meridian 0 keeps realm 0
}

TEST_F(PropertyArithmetic, TotalRoundsOnlyTheSumHalvesUp) {
    struct Case {
        int realm;
        int expected;
    };
    // Accuracy from its meridian alone: 10 x (1 + raise / 10000).
    for (const Case& c : {Case{1, 11}, Case{2, 10}, Case{0, 10}}) {
        // As halves go up, realm 1 has to lift 10 to at least 10.5 to show 11, while realm 2 has
        // to leave it under 10.5.
        HeroSheet hero;
        hero.mai[4] = 2;
        hero.jingjie[4] = c.realm;
        EXPECT_EQ(attrTotal(tables, hero, PlayerProperty::mz), c.expected) << "realm " << c.realm;
    }

    HeroSheet hero;  // level, equipment, set and meridian parts together
    hero.lev = 1;
    hero.worn = allSlots(104, 5).worn;
    // The set part looks at grades, not at matching goods: 101 at grade 5 keeps all eight slots at
    // 5, so row 5 still adds its 5 to outer attack.
    hero.worn[0] = WornItem{101, 5};
    hero.mai.fill(1);
    // 20 + (100 + floor(100 x 1.25 + 0.5)) + 5 + 11
    EXPECT_EQ(attrTotal(tables, hero, PlayerProperty::wg), 261);
}

TEST_F(PropertyArithmetic, ArtPowerCountsEveryEntryAndReadsMissingRatiosAsZero) {
    HeroSheet hero;
    // An entry holds the art's id, its big level and its level. Art 1 is at level 3, which has no
    // ratio, and keeps the 125 from its big level; art 4 has no big-level ratio and falls to 0.
    hero.arts = {{1, 1, 3}, {2, 2, 1}, {3, 1, 1}, {4, 3, 0}, {5, std::numeric_limits<int>::min(), 0}};
    struct Case {
        const char* what;
        std::vector<int> loadout;
        double expected;
    };
    const std::vector<Case> cases = {
        {"empty slots", {0, 0, 0, 0, 0}, 0},
        {"level one past its row: big-level ratio only", {1}, 125},
        {"both ratios", {2}, 325},
        {"small level ratio", {3}, 150},
        {"big level past its table", {4}, 0},
        {"big level far below its table", {5}, 0},
        {"an art the role lacks", {99}, 0},
        {"an id given twice counts twice", {2, 0, 2}, 650},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(artPowerOf(tables, hero, c.loadout), c.expected) << c.what;
}

// Force starts at 100 and the two rows add 20 and 30; speed starts at 10 and they add 2 and 3. So
// 5 stages give no more than 2, and -3 gives the starting values.
TEST_F(PropertyArithmetic, InnerForceAndRecoverySumTheActivatedStages) {
    struct Case {
        int stages;
        int force;
        int speed;
    };
    // The stage count is the server's: a huge one reads the two rows there are and stops.
    for (const Case& c : {Case{0, 100, 10}, Case{1, 120, 12}, Case{2, 150, 15}, Case{5, 150, 15},
                          Case{-3, 100, 10}, Case{std::numeric_limits<int>::max(), 150, 15}}) {
        HeroSheet hero;
        hero.xinfaLev = c.stages;
        EXPECT_EQ(internalForceOf(tables, hero), c.force) << c.stages;
        EXPECT_EQ(internalBackSpeedOf(tables, hero), c.speed) << c.stages;
    }
}

TEST(PropertyLimits, TotalsAndPowerPastTheIntRangeStopAtItsEnds) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    // Level 1 and goods 1 push health and speed past the top; level 2 and goods 2 push outer
    // attack past the bottom.
    Value levels = Value::array()
                       .append(Value::object().set("health", kMax).set("speed", kMax))
                       .append(Value::object().set("waiGong", kMin));
    // Builds a list of twelve numbers with 0 where the map has no entry. The map comes by value
    // because operator[] does not work on a const one.
    const auto attrList = [](std::map<int, int> values) {
        Value list = Value::array();
        for (int i = 0; i < 12; ++i) list.append(values.count(i) ? values[i] : 0);
        return list;
    };
    Value goods = Value::object();
    goods.set("1", Value::object().set("attr", attrList({{role_Xue, kMax}, {role_Speed, kMax}})));
    goods.set("2", Value::object().set("attr", attrList({{role_WaiGong, kMin}})));
    PropertyTables tables;
    tables.levels = levels;
    tables.goods = [&goods](int id) { return goods[std::to_string(id)]; };

    HeroSheet high;
    high.lev = 1;
    high.worn[0] = WornItem{1, 0};
    HeroSheet low;
    low.lev = 2;
    low.worn[0] = WornItem{2, 0};
    // Twice kMax is 4294967294 and twice kMin is -4294967296, so the sums need a type wider than
    // int and have to be cut to its range before they are returned.
    EXPECT_EQ(attrTotal(tables, high, PlayerProperty::qx), kMax) << "level and item health add up past the range";
    EXPECT_EQ(attrTotal(tables, high, PlayerProperty::sd), kMax);
    EXPECT_EQ(attrTotal(tables, low, PlayerProperty::wg), kMin);

    Runtime runtime;
    PlayerProperty& property = PlayerProperty::getInstance();
    // The source stands in for the host's data: it is passed a compute callback and answers by
    // calling it with tables and a sheet. It holds both by reference, so they are declared before
    // runtime and outlive it.
    property.setSource([&](const auto& compute) { compute(tables, high); });
    // 0.05 x kMax (health) + kMax (speed): past the range by a twentieth.
    EXPECT_EQ(property.getCurPower(KfList{}), kMax);
    property.setSource([&](const auto& compute) { compute(tables, low); });
    EXPECT_EQ(property.getAllAttr(PlayerProperty::wg), kMin);
}

// PlayerProperty over the host's player data and tables.
class PlayerPropertyHost : public ::testing::Test {
protected:
    PlayerPropertyHost() {
        shareMap().setDataDir(testkit::dataPath("core/property"));
        loadPlayer(readFixture("player.json"));
    }
    void loadPlayer(const Value& record) { shareVekMgr().setPlayerData(PlayerData(record)); }
    // Changes lev alone by taking the current record through JSON and loading it again. The cached
    // base power is left as it is, so a caller that needs a new figure has to drop it.
    void setLevel(int lev) {
        Value record = shareVekMgr().getPlayerData().toJson();
        record.update("gRole", [lev](Value& role) { role.set("lev", lev); });
        loadPlayer(record);
    }

    Runtime runtime_;
    const KfList zeros_{};
};

TEST_F(PlayerPropertyHost, FiveZerosGiveTheBasePowerWhereHealthCountsOneTwentieth) {
    // Level 2: health 2000 and nothing else.
    EXPECT_EQ(PlayerProperty::getInstance().getCurPower(zeros_), 100);
    // Level 1: 0.05 x 1000 + 216 from the other eleven totals.
    PlayerProperty::getInstance().cleanBasePower();
    setLevel(1);
    // Health gives 50, ids 2 to 6 add 10 + 20 + 30 + 40 + 50 = 150 and ids 7 to 12 add 66. Without
    // the clear above, the cached 100 would come back.
    EXPECT_EQ(PlayerProperty::getInstance().getCurPower(zeros_), 266);
}

TEST_F(PlayerPropertyHost, ArtsOfTheLoadoutComeFromTheLearnedArts) {
    // Art 99 is not learned and adds 0, as does the empty slot, while art 2 counts in both places:
    // 875 with the level 2 base of 100.
    const KfList loadout = {1, 2, 99, 2, 0};
    EXPECT_EQ(PlayerProperty::getInstance().getCurPower(loadout), 100 + 125 + 325 + 0 + 325);
}

TEST_F(PlayerPropertyHost, AttributesReadWornEquipmentAndMeridians) {
    Value record = readFixture("player.json");
    // In the record i is the goods id and q the grade, so this is the enhanced weapon of the
    // equipment cases, worth 100 + 75.
    record.update("equip", [](Value& equip) { equip.set("1", Value::object().set("i", 101).set("q", 3)); });
    record.update("gRole", [](Value& role) {
        role.set("lev", 1);
        Value mai = Value::array();
        for (int m = 0; m < 9; ++m) mai.append(1);
        role.set("mai", mai);
    });
    loadPlayer(record);
    PlayerProperty& property = PlayerProperty::getInstance();
    EXPECT_EQ(property.getBaseAttr(PlayerProperty::wg), 20);
    EXPECT_EQ(property.getEquip(PlayerProperty::wg), 175);
    EXPECT_EQ(property.getEquipAttr(0), 175);
    EXPECT_EQ(property.getRefineAdd(PlayerProperty::wg), 0);
    EXPECT_EQ(property.getJM(PlayerProperty::wg), 11);
    EXPECT_EQ(property.getAllAttr(PlayerProperty::wg), 20 + 175 + 11);
    EXPECT_EQ(property.getInternalForce(), 150);
    EXPECT_EQ(property.getInternalBackSpeed(), 15);
}

TEST_F(PlayerPropertyHost, BasePowerStaysCachedUntilABase2PushOrAClear) {
    PlayerProperty& property = PlayerProperty::getInstance();
    EXPECT_FALSE(property.cachedBasePower().has_value());
    EXPECT_EQ(property.getCurPower(zeros_), 100);
    setLevel(1);
    EXPECT_EQ(property.getCurPower(zeros_), 100) << "a level change keeps the cached base";

    // Even an empty push under this key drops the cached power, so the next call works it out from
    // level 1.
    setGlobalCache("g.base2", Value::object());
    EXPECT_EQ(property.getCurPower(zeros_), 266);

    // Back to login: the next role must not be shown this role's power.
    setLevel(2);
    // The role is back at level 2, whose 100 differs from the cached 266, so a power kept over
    // this clear would show.
    exitClearData();
    EXPECT_FALSE(property.cachedBasePower().has_value());
    EXPECT_EQ(PlayerProperty::getInstance().getCurPower(zeros_), 100);
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

// The tables shipped in resources/data with the role the game-server peer creates: the client
// shows a plausible, non-zero power and health, and the tables agree with each other.
TEST(PlayerPropertyShipped, TheSampleRoleHasAPlausiblePowerAndHealth) {
    Runtime runtime;
    std::string error;
    const std::optional<Value> game = GamePeer::readData(GamePeer::defaultDataDir(), error);
    ASSERT_TRUE(game) << error;
    // newRole refers into game, which has to stay alive. copy() gives stronger a value of its own,
    // so the changes below leave newRole as it is.
    const ValueRef newRole = (*game)["login"]["new_role"];
    shareVekMgr().setPlayerData(PlayerData(newRole.copy()));
    PlayerProperty& property = PlayerProperty::getInstance();
    const int health = property.getAllAttr(PlayerProperty::qx);
    const int power = property.getCurPower({});
    EXPECT_GE(health, 300);
    EXPECT_LE(health, 5000);
    // Health alone makes about a twentieth of itself in power, so more than that points to other
    // attributes counting too.
    EXPECT_GT(power, health / 20);
    EXPECT_LE(power, 5000);
    EXPECT_GT(property.getInternalForce(), 0);

    // A stronger role is stronger: ten levels up and one meridian level more.
    Value stronger = newRole.copy();
    stronger.update("gRole", [](Value& role) {
        role.set("lev", 11);
        role.set("mai", testkit::json("[1, 1, 1, 1, 1, 1, 1, 1, 1]"));
    });
    shareVekMgr().setPlayerData(PlayerData(stronger));
    // The power read above is cached; without this call the stronger role would show the old
    // figure and the comparison would fail.
    property.cleanBasePower();
    EXPECT_GT(property.getAllAttr(PlayerProperty::qx), health);
    EXPECT_GT(property.getCurPower({}), power);

    DataMap& data = shareMap();
    const ValueRef catalogue = data.getTujian();
    // With an empty catalogue the loop below would pass without a single check.
    ASSERT_GT(catalogue.size(), 0u);
    for (size_t i = 0; i < catalogue.size(); ++i) {
        EXPECT_TRUE(data.getOutFromId(catalogue[i].asInt()).isObject()) << catalogue[i].asInt();
    }
    for (const char* table : {"jingjie.data", "qianghua.data"}) {
        const ValueRef rows = data.getDataFormFile(table);
        ASSERT_GT(rows.size(), 0u) << table;
        for (size_t i = 0; i < rows.size(); ++i) {
            // A row names its goods under propId or else under prop, so the key is chosen per row
            // and one loop serves both tables.
            const int goods = rows[i].has("propId") ? rows[i]["propId"].asInt() : rows[i]["prop"].asInt();
            EXPECT_TRUE(data.getPropFromId(goods).isObject()) << table << " row " << i;
        }
    }
}

}  // namespace
}  // namespace vek
