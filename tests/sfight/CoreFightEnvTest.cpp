// The simulation over the real request road, game manager and data store.

#include <gtest/gtest.h>

#include "SfightKit.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "core/RequestRoad.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "sfight/CommFight.h"
#include "sfight/FightDigest.h"
#include "sfight/FightSettings.h"
#include "sfight/SimFightModule.h"
#include "testkit/NetKit.h"

namespace vek::sfight::testing {
namespace {

// Plays fights along the real request road: a request leaves with the caller's handler attached,
// the net kit supplies the server's answers, and the road's tick advances the simulation. Caller
// keeps the replies that come back, while fight records are taken from the queue of the game
// manager. A start request makes a simulation current, which s_simFight() returns until a refusal
// or the end reply removes it. Settings, tables and the simulation's registration must be in place
// before that request is sent.
struct Caller : Object {
    std::vector<Value> replies;
    void onReply(const Args& args) { replies.push_back(Value(args.value(2))); }
};

class CoreFight : public ::testing::Test {
protected:
    CoreFight() {
        FightSettings& settings = rt().get<FightSettings>();
        settings.fightSalt = kTestSalt;
        // A fixed seed and salt let the tests predict the driver's seed and compute the end
        // message's digest themselves.
        settings.nextSeed = [] { return 77; };
        installTables(fixtureBundle());
        registerSimFight();
        requirequl();
    }

    static void installTables(const Value& bundle) {
        // Tables are read when a fight starts, not when the fixture is built, so a test may
        // install changed ones before it sends its start request.
        for (const char* name : {"daiji_noweapon", "daiji_weapon", "yidong", "pregedang_noweapon", "pregedang_weapon",
                                 "huifu", "siwang", "basezhaoshi", "gongjizhaoshi", "buff", "out", "prop"})
            shareMap().setTable(std::string(name) + ".data", Value(bundle[name]));
    }

    // Sends a request the way the fight screens do, with the caller's handler.
    void send(Value request) { sendMsgFromQulToQul(std::move(request), register_(caller, &Caller::onReply)); }
    void startFight() {
        send(testkit::json(R"({"cmd": 381, "fid": 1011, "strong": 0})"));
        net.replyToLast(381, startReply());
    }
    CommFight& current() { return dynamic_cast<CommFight&>(*s_simFight()); }
    // Popping empties the queue, so a later call returns only what was added since the previous
    // one.
    std::vector<Value> drainRecords() {
        std::vector<Value> out;
        while (!shareVekMgr().isEmptyFightValue()) out.push_back(shareVekMgr().popFightValue());
        return out;
    }
    void tick(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) rt().get<RequestRoad>().tickSimFight(1.0 / 60);
    }

    // Declared first, so it is built before the net kit and destroyed after it; the constructor
    // body also needs it for rt().
    Runtime runtime;
    testkit::NetKit net;
    Ref<Caller> caller = std::make_shared<Caller>();
};

TEST_F(CoreFight, WholeFightThroughTheRoad) {
    startFight();
    // The simulation stays current after an accepted start, while the caller already has the
    // server's reply.
    ASSERT_NE(s_simFight(), nullptr);
    ASSERT_EQ(caller->replies.size(), 1u);
    EXPECT_EQ(caller->replies[0]["result"].asInt(), 0);
    std::vector<Value> records = drainRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["s"].asInt(), 10);
    EXPECT_EQ(records[1]["s"].asInt(), 2);
    EXPECT_EQ(current().driver().seed(), 77u);

    // The scene reports it loaded: answered locally at the next tick, never sent.
    send(testkit::json(R"({"cmd": 55})"));
    send(testkit::json(R"({"cmd": 51, "pos": 2})"));
    EXPECT_TRUE(net.lastRequest(55).isNull());
    // One waiting command is answered per tick, so two requests need two frames.
    tick(2.0 / 60);
    ASSERT_EQ(caller->replies.size(), 3u);
    // Each answer carries its request's number, in the order they were sent; 55 carries nothing else.
    EXPECT_EQ(caller->replies[1].keys(), std::vector<std::string>({"id"}));
    EXPECT_EQ(caller->replies[2]["id"].asInt(), caller->replies[1]["id"].asInt() + 1);
    EXPECT_EQ(caller->replies[2]["pos"].asInt(), 2);
    records = drainRecords();
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[0].toCompactString(), R"({"s":13,"t":0})");

    FightDriver& driver = current().driver();
    // Setting health to 0 does not end the duel by itself here; onDead reports the fall, and the
    // three seconds below leave time for it to finish and for the end message to go out.
    driver.roleB().setHealth(0, driver.mask());
    driver.onDead(driver.roleB());
    tick(3);
    const Value end = net.lastRequest(99);
    ASSERT_FALSE(end.isNull());
    EXPECT_EQ(end["cid"].asInt(), 2005);
    // The digest covers the exact text sent in c, so the summary must not be formatted again
    // before comparing.
    EXPECT_EQ(end["s"].asString(), fightDigest(end["c"].asString(), kTestSalt));
    for (const LogLine& line : rt().get<Log>().lines()) EXPECT_EQ(line.text.find(kTestSalt), std::string::npos);

    // Accepting the end message is what releases the simulation; its finish record is then the
    // last one queued.
    net.replyToLast(99, testkit::json(R"({"result": 0, "FinishCourse": {"s": 5, "fo": {"win": 1, "fType": 12}}})"));
    EXPECT_EQ(s_simFight(), nullptr);
    records = drainRecords();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back()["s"].asInt(), 5);

    // No simulation is current: in-fight commands go to the server again.
    send(testkit::json(R"({"cmd": 55})"));
    EXPECT_FALSE(net.lastRequest(55).isNull());
}

TEST_F(CoreFight, RefusedStartReachesTheCallerAndEndsTheSimulation) {
    send(testkit::json(R"({"cmd": 381, "fid": 1011, "strong": 0})"));
    net.replyToLast(381, testkit::json(R"({"result": 1, "desp": "no"})"));
    EXPECT_EQ(s_simFight(), nullptr);
    ASSERT_EQ(caller->replies.size(), 1u);
    EXPECT_EQ(caller->replies[0]["result"].asInt(), 1);
    EXPECT_TRUE(shareVekMgr().isEmptyFightValue());
}

TEST_F(CoreFight, StartIsSentAgainWithItsOwnNumber) {
    send(testkit::json(R"({"cmd": 381, "fid": 1011, "strong": 0})"));
    const int id = net.lastId(381);
    // Forgets the first sending, so the count below covers the repeated one alone. The 7.1 s go
    // just past the waiting time.
    net.clearRequests();
    tick(7.1);
    ASSERT_EQ(net.requestCount(), 1u);
    EXPECT_EQ(net.lastId(381), id);
}

TEST_F(CoreFight, RefusedEndTakesThePlayerBackToTheCity) {
    int returns = 0;
    // The opener only counts calls, so the return to the city can be observed without a scene.
    registerOpener("returnCityScene", [&returns](const Args&) { ++returns; });
    startFight();
    send(testkit::json(R"({"cmd": 55})"));
    tick(1.0 / 60);
    FightDriver& driver = current().driver();
    driver.roleA().setHealth(0, driver.mask());
    driver.onDead(driver.roleA());
    tick(3);
    ASSERT_FALSE(net.lastRequest(99).isNull());
    // Result 2 refuses the end and brings no finish record, yet the simulation is still released.
    net.replyToLast(99, testkit::json(R"({"result": 2})"));
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(s_simFight(), nullptr);
}

TEST_F(CoreFight, BrokenTablesRefuseTheFightButTheCallerIsAnswered) {
    Value bundle = fixtureBundle();
    // An empty move list makes the whole set of tables unusable. The server had accepted the
    // start, so the caller still gets that reply, but no record is queued for a fight that will
    // not run.
    bundle.mutableJson()["yidong"] = Json::arrayValue;
    installTables(bundle);
    startFight();
    EXPECT_EQ(s_simFight(), nullptr);
    ASSERT_EQ(caller->replies.size(), 1u);
    EXPECT_TRUE(shareVekMgr().isEmptyFightValue());
    EXPECT_TRUE(rt().get<Log>().contains("fight tables refused: yidong.data: the list holds no move"));
}

}  // namespace
}  // namespace vek::sfight::testing
