/*
 * Checks what the table loader accepts, what it refuses and what the lookups answer afterwards.
 * The tests start from a fixture bundle, load it through tablesFrom and read either the tables or
 * the error text. The refusal test breaks one thing in a fresh bundle per case, so an error can be
 * tied to a single change. Loading has to succeed before the tables pointer is used, which is why
 * the successful cases assert ok() first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SfightKit.h"

namespace vek::sfight::testing {
namespace {

TEST(FightTables, FixtureLoadsWithItsListsAndLookups) {
    const FightTablesResult loaded = tablesFrom(fixtureBundle());
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const FightTables& t = *loaded.tables;
    EXPECT_EQ(t.daiJi(0).size(), 2u);
    EXPECT_EQ(t.daiJi(21).size(), 1u);
    EXPECT_EQ(t.yiDong.size(), 4u);
    EXPECT_EQ(t.getBaseZhaoShiFromWeapon(0).size(), 2u);
    // An unknown weapon type yields an empty list, whereas an unknown special move below yields a
    // null pointer, so callers need a different check for each.
    EXPECT_TRUE(t.getBaseZhaoShiFromWeapon(99).empty());

    const ZhaoShi* strike = t.getBaseZhaoShiFromWeapon(0)[0];
    EXPECT_EQ(strike->id, 6001);
    EXPECT_EQ(strike->aName.asString(), "quan_1");
    EXPECT_EQ(strike->hitZhaoShiList.size(), 2u);
    ASSERT_NE(strike->zhongDuan, nullptr);
    EXPECT_TRUE(strike->hasBreakPoint);
    EXPECT_DOUBLE_EQ(strike->breakPoint.time, 200);
    EXPECT_DOUBLE_EQ(strike->duration(), 450);
    // The third reaction of move 303 is the knock-down one; the refusal test below empties the key
    // points of this same entry, move 7003.
    EXPECT_TRUE(t.getGongJiZhaoShiFromId(303)->hitZhaoShiList[2]->isKnockDown());
    EXPECT_TRUE(t.getGongJiZhaoShiFromId(302)->isFake);
    EXPECT_EQ(t.getGongJiZhaoShiFromId(999), nullptr);
    EXPECT_EQ(t.yiDong[2]->across, 1);

    EXPECT_EQ(t.buffName(904), "封脉");
    // Unknown ids are answered with neutral values, empty text or 0, and not with an error.
    EXPECT_EQ(t.buffName(1), "");
    EXPECT_EQ(t.artWeaponType(311), 20);
    EXPECT_EQ(t.artWeaponType(1), 0);
    EXPECT_DOUBLE_EQ(t.drug(5003).health, 250);
    EXPECT_DOUBLE_EQ(t.drug(5003).inner, 150);
    EXPECT_DOUBLE_EQ(t.drug(5100).health, 0);  // goods that heal nothing
}

// One way to break the bundle, with the complete error text that must come back.
struct Refusal {
    const char* what;
    std::function<void(Json::Value&)> damage;
    const char* error;
};

TEST(FightTables, BrokenTablesAreRefusedWithTheirReason) {
    // An error starts with the place, written as table.data followed by list indexes or object
    // keys in brackets, and ends with the reason. Faults inside a reaction name both moves: 303 as
    // the owner, then 7003 at index 2 of its list. The time limit of 30000 ms holds in both
    // directions, so 1e9 and -1e9 give the same message.
    const Refusal cases[] = {
        {"empty step list", [](Json::Value& b) { b["yidong"] = Json::arrayValue; },
         "yidong.data: the list holds no move"},
        {"missing get-up list", [](Json::Value& b) { b.removeMember("huifu"); }, "huifu.data: missing or not a list"},
        {"idle move without key points", [](Json::Value& b) { b["daiji_noweapon"][0]["_hitPoint"] = Json::arrayValue; },
         "daiji_noweapon.data[0]: move 1001 has no key points"},
        {"weapon without strikes", [](Json::Value& b) { b["basezhaoshi"]["20"] = Json::arrayValue; },
         "basezhaoshi.data[20]: the list holds no move"},
        {"strike without reactions", [](Json::Value& b) { b["basezhaoshi"]["0"][1]["_hitZhaoShiList"] = Json::arrayValue; },
         "basezhaoshi.data[0][1]: move 6002 has no hit reactions"},
        {"special without parries",
         [](Json::Value& b) { b["gongjizhaoshi"]["301"]["_geDangZhaoShiList_weapon"] = Json::arrayValue; },
         "gongjizhaoshi.data[301]: move 301 has no parry moves"},
        {"reaction without key points",
         [](Json::Value& b) { b["gongjizhaoshi"]["303"]["_hitZhaoShiList"][2]["_hitPoint"] = Json::arrayValue; },
         "gongjizhaoshi.data[303]: move 303 \"_hitZhaoShiList\"[2]: move 7003 has no key points"},
        {"no ordinary strikes at all", [](Json::Value& b) { b.removeMember("basezhaoshi"); },
         "basezhaoshi.data: missing or not an object"},
        {"special moves as a list", [](Json::Value& b) { b["gongjizhaoshi"] = Json::arrayValue; },
         "gongjizhaoshi.data: not an object"},
        {"a death move that is no object", [](Json::Value& b) { b["siwang"][0] = 5; }, "siwang.data[0]: not a move"},
        {"an idle move that lasts for ever", [](Json::Value& b) { b["daiji_noweapon"][0]["_hitPoint"][0]["_time"] = 1e9; },
         "daiji_noweapon.data[0]: move 1001 has a time beyond 30000 ms"},
        {"a key point long before the launch",
         [](Json::Value& b) { b["daiji_noweapon"][0]["_hitPoint"][0]["_time"] = -1e9; },
         "daiji_noweapon.data[0]: move 1001 has a time beyond 30000 ms"},
        {"a strike delayed for ever", [](Json::Value& b) { b["basezhaoshi"]["0"][1]["_attackDelay"].append(4e6); },
         "basezhaoshi.data[0][1]: move 6002 has a time beyond 30000 ms"},
    };
    for (const Refusal& c : cases) {
        // The bundle is built anew for each case, otherwise the damage of earlier rows would pile
        // up and the first fault found would mask the one under test.
        Value bundle = fixtureBundle();
        c.damage(bundle.mutableJson());
        const FightTablesResult loaded = tablesFrom(bundle);
        EXPECT_FALSE(loaded.ok()) << c.what;
        // The text is compared whole, so rewording a loader message or renumbering a fixture move
        // means changing the rows above.
        EXPECT_EQ(loaded.error, c.error) << c.what;
    }
}

TEST(FightTables, FakeMovesNeedNoReactionsAndTablesWithoutRecordsAreEmpty) {
    Value bundle = fixtureBundle();
    Json::Value& b = bundle.mutableJson();
    // These three tables may be absent and the bundle still loads, unlike huifu or basezhaoshi,
    // whose absence is refused above.
    b.removeMember("buff");
    b.removeMember("out");
    b.removeMember("prop");
    const FightTablesResult loaded = tablesFrom(bundle);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    // Move 302 is marked fake, which exempts it from the rule that a strike needs hit reactions.
    EXPECT_TRUE(loaded.tables->getGongJiZhaoShiFromId(302)->hitZhaoShiList.empty());
    EXPECT_TRUE(loaded.tables->drugs.empty());
}

}  // namespace
}  // namespace vek::sfight::testing
