// Fuzz of the faction activities and the ranking dialog: seeded random replies of any shape to
// incense (15), the rival list (230), the event log (215) and the ranking lists (335 to 337)
// with their dialogs open, dialogs closed before their replies at times, and random finish
// records handed to addQulFightResult for a faction challenge, answered at random on go on and
// stop.

#include <gtest/gtest.h>

#include "app/FuzzInput.h"
#include "app/Modules.h"
#include "core/GlobalCache.h"
#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/host/VekMgr.h"
#include "faction/FactionActivityCell.h"
#include "faction/FactionActivityLayer.h"
#include "faction/FactionBaishanmen.h"
#include "faction/FactionBaishanmenCell.h"
#include "faction/FactionEventLayer.h"
#include "faction/FactionFightResult.h"
#include "faction/FactionJinxiang.h"
#include "faction/FactionMainLayer.h"
#include "host/engine/Controls.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"
#include "toplist/TopListLayer.h"

namespace vek {
namespace {

using fuzz::FuzzInput;
using testkit::EngineKit;

// One seed per case; more than half of them, 600 of 1200, must end in a delivered reply.
constexpr uint64_t kCases = 1200;

// A reply with the members these screens read, each of any type at times.
Value activityReply(FuzzInput& in) {
    // A reply that is not an object has no members to fill and is returned as drawn.
    Value reply = in.chance(85) ? Value::object() : in.json(2);
    if (!reply.isObject()) return reply;
    // Besides bytes, long runs and arbitrary JSON, one draw in four is a well-formed time with an
    // hour from 0 to 9, so the code behind a successful parse is reached too.
    const auto text = [&]() -> Value {
        switch (in.below(4)) {
            case 0: return Value(in.bytes(40));
            case 1: return Value(std::string(static_cast<size_t>(in.below(3000)), 'x'));
            case 2: return Value("2026-12-27 0" + std::to_string(in.below(10)) + ":00:00");
            default: return in.json(1);
        }
    };
    // Small integers from -1 to 10, or any JSON in about three draws of ten.
    const auto number = [&]() -> Value { return in.chance(70) ? Value(in.below(12) - 1) : in.json(1); };
    if (in.chance(80)) reply.set("result", in.chance(60) ? Value(0) : number());
    if (in.chance(50)) reply.set("desp", text());
    if (in.chance(50)) reply.set("cd", text());
    // The lists are drawn independently of the command, so a dialog may get one meant for another
    // dialog, several at once or none.
    for (const char* list : {"groups", "events", "rank"}) {
        if (!in.chance(60)) continue;
        Value rows = in.chance(85) ? Value::array() : in.json(1);
        // One list in ten may have up to 299 rows, the others up to 19, which covers long
        // scrolling lists without slowing every case.
        for (int i = in.below(in.chance(10) ? 300 : 20); i > 0 && rows.isArray(); --i) {
            Value row = in.chance(90) ? Value::object() : in.json(1);
            if (row.isObject()) {
                for (const char* key : {"groupname", "strDate", "cont", "player", "leader"}) {
                    // "p1" is the player's own name in the data set below, so some rows match the
                    // player and take the path for its own entry.
                    if (in.chance(70)) row.set(key, in.chance(10) ? Value("p1") : text());
                }
                for (const char* key : {"level", "members", "rank", "lev", "power", "prestige"}) {
                    if (in.chance(60)) row.set(key, number());
                }
            }
            rows.append(row);
        }
        reply.set(list, rows);
    }
    return reply;
}

// A finish record's "fo" for a faction challenge, members of any type at times.
Value challengeRecord(FuzzInput& in) {
    // Unlike a reply, this record goes straight to addQulFightResult, and the test relies on its
    // type: an object must open the result dialog, anything else must not.
    Value record = in.chance(90) ? Value::object() : in.json(2);
    if (!record.isObject()) return record;
    // Set on every object and never fuzzed, so the record always counts as a faction challenge.
    record.set("fType", 2);
    // Ranges from -100 to 1899, with about three draws in ten taken from in.integer() instead, for
    // health and loot values outside the usual range.
    const auto number = [&]() -> Value { return in.chance(70) ? Value(in.below(2000) - 100) : in.integer(); };
    for (const char* key : {"win", "health", "maxHealth", "star"}) {
        if (in.chance(80)) record.set(key, in.chance(85) ? number() : in.json(1));
    }
    if (in.chance(80)) {
        // Loot that is not an object is still stored, so the dialog must cope with a totalLoot it
        // cannot read members from.
        Value loot = in.chance(85) ? Value::object() : in.json(1);
        if (loot.isObject()) {
            for (const char* key : {"exploit", "money", "prestige"}) {
                if (in.chance(80)) loot.set(key, in.chance(85) ? number() : in.json(1));
            }
        }
        record.set("totalLoot", loot);
    }
    return record;
}

// Keeps the faction window, both activity dialogs and the ranking dialog open together, restoring
// at the start of each case whichever is missing, then performs one action and answers the one
// command it stands for.
TEST(FactionActivityFuzz, TheActivitiesTheResultDialogAndTheRankingsTakeAnyReply) {
    EngineKit kit;
    testkit::NetKit net;
    loadAllModules();
    shareVekMgr().setPlayerData(PlayerData(testkit::json(R"({
        "gBase": {"task": 1040, "taskState": 1, "money": 1000, "gold": 500, "energy": 60},
        "gRole": {"lev": 20, "exp": 0, "head": 92, "player": "p1", "guild": "g1",
                  "mai": [0,0,0,0,0,0,0,0,0], "jingjie": [0,0,0,0,0,0,0,0,0]}})")));
    // Read as Unix seconds, this lies on the same day as the well-formed times that activityReply
    // makes, so those fall within hours of the server's clock.
    shareVekMgr().setServerTime(1'798'330'000LL);
    dispatcherEvent("g.role");
    openScreen("getMainUI");
    kit.step(1.0 / 60);

    int answered = 0;
    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        auto shell = std::dynamic_pointer_cast<FactionMainLayer>(kit.scene()->getChildByTag(FactionMainLayer::kRootTag));
        // A new window each time one lacks its activities tab (also the one a stop reopens).
        if (!shell || !shell->page(3) || in.chance(4)) {
            // The old window leaves first, so the lookup by tag below finds the new one.
            if (shell) shell->onExit(Args());
            ASSERT_TRUE(openScreen("FactionMainLayer", 11, FactionMainLayer::kRootTag));
            shell = std::dynamic_pointer_cast<FactionMainLayer>(kit.scene()->getChildByTag(FactionMainLayer::kRootTag));
        }
        ASSERT_TRUE(shell);
        // A new window has no activities tab yet. The well-formed answer to command 8 supplies the
        // group, and only then do onEvent and onActivity lead to page 3; fuzzing this reply could
        // keep the case from reaching the dialogs under test.
        if (!shell->page(3)) {
            net.replyToLast(8, testkit::json(R"({"result": 0, "group": {"groupname": "g1", "level": 3, "myp": 9}})"));
            shell->onEvent();
            shell->onActivity();
        }
        const auto activities = std::dynamic_pointer_cast<FactionActivityLayer>(shell->page(3));
        ASSERT_TRUE(activities);
        auto incense = EngineKit::findFirst<FactionJinxiang>(kit.scene());
        // joinCallback 1 opens incense and 2 the rival list. Each is looked up again afterwards
        // because the first lookup came back null.
        if (!incense) activities->joinCallback(Args::of(1));
        incense = EngineKit::findFirst<FactionJinxiang>(kit.scene());
        auto rivals = EngineKit::findFirst<FactionBaishanmen>(kit.scene());
        if (!rivals) activities->joinCallback(Args::of(2));
        rivals = EngineKit::findFirst<FactionBaishanmen>(kit.scene());
        ASSERT_TRUE(incense && rivals);
        auto ranking = EngineKit::findFirst<TopListLayer>(kit.scene());
        if (!ranking) {
            ASSERT_TRUE(openScreen("TopListLayer", 11, kNoTag));
        }
        ranking = EngineKit::findFirst<TopListLayer>(kit.scene());
        ASSERT_TRUE(ranking);
        if (!rivals->cells().empty() && in.chance(50)) {
            // Picks from 1 to one past the last cell: with 3 cells the argument is 1 to 4, so a
            // selection without a cell is tried as well.
            rivals->selectFaction(Args::of(1 + in.below(static_cast<int>(rivals->cells().size()) + 1)));
        }

        // Stays 0 only when the record below is not an object and no dialog opens.
        int cmd = 0;
        // Values 6 and 7 both fall to the default branch, so the challenge result gets two draws
        // in eight and each other action one.
        switch (in.below(8)) {
            case 0: {
                const std::vector<Ref<Node>> offerings = incense->connectedControls("onSure");
                // The remainder keeps the index valid when fewer than three offerings are
                // connected: with 2 of them, a draw of 2 wraps to 0. The emptiness test above it
                // prevents a division by zero.
                if (!offerings.empty()) activateControl(*offerings[static_cast<size_t>(in.below(3)) % offerings.size()]);
                cmd = 15;
                break;
            }
            case 1:
                // Closing and reopening the dialog makes it ask for the rival list again, which
                // gives command 230 a request to answer.
                rivals->onExit(Args());
                activities->joinCallback(Args::of(2));
                cmd = 230;
                break;
            case 2:
                shell->onExit(Args());
                ASSERT_TRUE(openScreen("FactionMainLayer", 11, FactionMainLayer::kRootTag));
                shell = std::dynamic_pointer_cast<FactionMainLayer>(kit.scene()->getChildByTag(FactionMainLayer::kRootTag));
                // Here onEvent runs on a new window before command 8 is answered, unlike the setup
                // above. The next case finds no activities tab and replaces the window if it is
                // still so.
                shell->onEvent();
                cmd = 215;
                break;
            case 3: ranking->rankTop(); cmd = 335; break;
            case 4: ranking->powerTop(); cmd = 336; break;
            case 5: ranking->groupTop(); cmd = 337; break;
            default: {
                GlobalData::getInstance().setBaiShanMenCount(in.below(7));
                const Value record = challengeRecord(in);
                openScreen("addQulFightResult", record);
                const auto result = EngineKit::findFirst<FactionFightResult>(kit.scene());
                // This holds only if no result from an earlier case is still standing, since
                // findFirst would return that one even for a record that opens nothing.
                ASSERT_EQ(result != nullptr, record.isObject());
                if (!result) break;
                const bool go = in.chance(50);
                go ? result->onGo() : result->onOver();
                // Going on is answered as command 232 and stopping as 233.
                cmd = go ? 232 : 233;
                // Removes the dialog after its request but before the reply, so the reply has to
                // cope with a receiver that has left the scene.
                if (in.chance(10)) result->removeFromParentAndCleanup(true);
                break;
            }
        }
        // Dialogs close before their replies at times; the ranking cache runs out at times.
        if (in.chance(10)) rivals->onExit(Args());
        if (in.chance(10)) incense->onExit(Args());
        if (in.chance(10)) ranking->onExit(Args());
        if (in.chance(20)) GlobalData::getInstance().setPowerListTable();
        // Only the command of this action is answered. Other requests, such as those sent while
        // the dialogs were being restored, are dropped unanswered by the next line.
        answered += net.replyToLast(cmd, activityReply(in)) ? 1 : 0;
        net.clearRequests();
        kit.step(in.chance(50) ? 0.35 : 1.0 / 60);
        // Results left standing and preparation windows go again.
        for (const auto& result : EngineKit::findAll<FactionFightResult>(kit.scene())) {
            result->removeFromParentAndCleanup(true);
        }
        // Stops at the first seed with a fatal failure raised inside a called function, rather
        // than repeating it for the remaining seeds.
        if (::testing::Test::HasFatalFailure()) return;
    }
    // Shows that the actions really led to requests; without it, a run in which no command was
    // ever sent would pass.
    EXPECT_GT(answered, static_cast<int>(kCases / 2));
}

}  // namespace
}  // namespace vek
