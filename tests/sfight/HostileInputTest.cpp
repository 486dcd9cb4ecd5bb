// Untrusted start replies and odd tables: the duel may go strangely, but it never crashes,
// never hangs, and always ends.

#include <gtest/gtest.h>

#include <functional>

#include "SfightKit.h"

namespace vek::sfight::testing {
namespace {

using Damage = std::function<void(Json::Value&)>;

// Plays up to 250 s with a player who taps at random, including bad slots and unknown moves.
void playThrough(const Value& reply, std::shared_ptr<const FightTables> tables, const char* what) {
    Fight fight(13, reply, std::move(tables));
    fight.driver->toSimFightCmd(command(55, 3));
    // The taps have their own generator with a fixed seed, so drawing them does not disturb the
    // random numbers of the fight and a failing case can be repeated.
    SeededRandom taps(5);
    int id = 4;
    for (int frame = 0; frame < 60 * 250 && fight.driver->status() <= s_status_fighting; ++frame) {
        // One roll per frame picks at most one tap: 0 to 2 a move, 3 a slot, 4 a bare command 57.
        // A roll of 5 instead passes a 3 s tick, as after a stall.
        const int roll = taps.getRandom(100);
        if (roll < 3) fight.driver->toSimFightCmd(command(52, id++, "zid", 300 + taps.getRandom(60)));
        if (roll == 3) fight.driver->toSimFightCmd(command(51, id++, "pos", taps.getRandom(9) - 2));
        if (roll == 4) fight.driver->toSimFightCmd(command(57, id++));
        fight.driver->onSimFightTick(roll == 5 ? 3.0 : 1.0 / 60);
    }
    // The driver must have taken the duel on, so a case cannot pass by having its input turned
    // away.
    EXPECT_TRUE(fight.driver->takenOver()) << what;
    // Tells a duel that ended from one that merely ran into the frame cap.
    EXPECT_GE(fight.driver->status(), s_status_ending) << what;
    // Bounds the output, so input that makes a fight emit records without limit fails here.
    EXPECT_LT(fight.env.records.size(), 100000u) << what;
    // The loop may also stop at a status beyond ending, and then no summary is examined.
    if (fight.driver->status() == s_status_ending) {
        Value summary;
        // The request carries its summary as text in "c", which has to parse as JSON in its own
        // right. Using at(0) makes a missing request a reported exception instead of an invalid
        // read.
        EXPECT_TRUE(Value::parse(fight.env.requests.at(0)["c"].asString(), summary)) << what;
    }
}

TEST(HostileInput, StartRepliesThatAreWrongInEveryWay) {
    const struct {
        const char* what;
        Damage damage;
    } cases[] = {
        {"empty fighters", [](Json::Value& r) { r["role1"] = Json::objectValue; r["role2"] = Json::objectValue; }},
        {"huge numbers",
         [](Json::Value& r) {
             // 1e300 is a valid double but fits no built-in integer type, so a plain cast to an
             // integer would be undefined.
             for (const char* key : {"_maxHealth", "_health", "_waiGong", "_neiGong", "_zhong", "_bao", "_speed",
                                     "_x", "_blueSpeedBase", "_maxBlue", "_lev"})
                 r["role1"][key] = 1e300;
         }},
        {"negative numbers",
         [](Json::Value& r) {
             // Large negative defences can turn the denominators of the damage and chance formulas
             // negative.
             for (const char* key : {"_maxHealth", "_health", "_waiFang", "_neiFang", "_shanBi", "_dang", "_shou",
                                     "_speed", "_lev"})
                 r["role2"][key] = -1e9;
             r["role1"]["_zhong"] = -1e9;
             r["role1"]["_po"] = -1e9;
         }},
        {"wrong types",
         [](Json::Value& r) {
             r["role1"]["_AssembleOutKF"] = "moves";
             r["role1"]["_props"] = Json::objectValue;
             r["role1"]["_x"] = "left";
             r["role2"]["_lev"] = Json::arrayValue;
             // Replaces a whole move with a number, so the entry itself is of the wrong type and
             // not just one of its fields.
             r["role2"]["_AssembleOutKF"][0] = 7;
         }},
        {"broken equipped moves",
         [](Json::Value& r) {
             Json::Value& m = r["role1"]["_AssembleOutKF"][0];
             m["_teX"] = 5;
             m["_teXR"] = "all";
             m["_selfBuff"] = Json::arrayValue;
             m["_kjBuff"]["_duration"] = 1e300;
             m["_kjBuff"]["_count"] = "x";
             m["_kjBuff"]["_huiNei"] = -1e300;
             m["_kjBuffR"] = 100;
             m["_times"] = 1e300;
             m["_cd"] = -1e12;
             Json::Value& c = r["role1"]["_AssembleAdOutKF"][0];
             c["_base"] = Json::arrayValue;
             // 351 is itself a combination, so the parts name a combination next to a text and a
             // null, where ids of single moves belong.
             c["_base"].append(351);
             c["_base"].append("a");
             c["_base"].append(Json::nullValue);
         }},
        {"unknown weapons and the same ids",
         [](Json::Value& r) {
             r["role1"]["_weaponType"] = 99;
             r["role2"]["_weaponType"] = -3;
             // Records name a fighter by id alone, so with equal ids the two sides cannot be told
             // apart by it.
             r["role2"]["_id"] = r["role1"]["_id"];
         }},
        {"fighters outside the fight line", [](Json::Value& r) { r["role1"]["_x"] = -5000; r["role2"]["_x"] = 5000; }},
        {"helpless forever",
         [](Json::Value& r) {
             Json::Value& m = r["role2"]["_AssembleOutKF"][2];
             m["_kjBuff"]["_noOp"] = true;
             // At 1e9 the effect far outlasts the simulated time, so the duel has to end without
             // waiting for it to wear off.
             m["_kjBuff"]["_duration"] = 1e9;
             m["_kjBuffR"] = 100;
         }},
    };
    for (const auto& c : cases) {
        Value reply = startReply();
        c.damage(reply.mutableJson());
        // Here the reply is damaged and the tables stay intact; the next test does the reverse,
        // which shows at once which input a failure comes from.
        playThrough(reply, fixtureTables(), c.what);
    }
}

TEST(HostileInput, TablesThatLoadButAreOdd) {
    const struct {
        const char* what;
        Damage damage;
    } cases[] = {
        {"reach backwards",
         [](Json::Value& b) {
             for (Json::Value& m : b["basezhaoshi"]["0"]) {
                 // The lower bound of 200 lies above the upper bound of 10, so no distance falls
                 // between them.
                 m["_minRange"] = 200;
                 m["_maxRange"] = 10;
             }
         }},
        {"moves ending before they start",
         [](Json::Value& b) {
             // A key point before the launch is accepted as long as it stays within the 30000 ms
             // limit, so the fight has to cope with a negative time.
             b["daiji_noweapon"][0]["_hitPoint"][1]["_time"] = -500;
             b["daiji_weapon"][0]["_hitPoint"][0]["_time"] = 0;
         }},
        {"hundreds of blows",
         [](Json::Value& b) {
             Json::Value& m = b["basezhaoshi"]["21"][0];
             // Adds 300 blows one millisecond apart, at 200 to 499; delay and segment are appended
             // in pairs to keep the added entries matched.
             for (int i = 0; i < 300; ++i) {
                 m["_attackDelay"].append(200 + i);
                 m["_attackSegment"].append(1);
             }
         }},
        {"no steps pass", [](Json::Value& b) { for (Json::Value& s : b["yidong"]) s["_across"] = 7; }},
        {"names that are no text", [](Json::Value& b) { b["buff"]["902"]["_name"] = 5; b["siwang"][0]["_aName"] = 1; }},
    };
    for (const auto& c : cases) {
        Value bundle = fixtureBundle();
        c.damage(bundle.mutableJson());
        const FightTablesResult loaded = tablesFrom(bundle);
        // A row belongs here only if the loader accepts it; bundles that are refused are covered
        // by the table tests.
        ASSERT_TRUE(loaded.ok()) << c.what << ": " << loaded.error;
        playThrough(startReply(), loaded.tables, c.what);
    }
}

}  // namespace
}  // namespace vek::sfight::testing
