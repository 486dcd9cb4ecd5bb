// A fight the server runs: the game-server peer's helper streams a canned fight after a start
// reply; the shipped client, with every module loaded, starts its fight scene from the queued
// set-up record, plays the stream and hands the finish record's outcome to the result road.

#include <gtest/gtest.h>

#include "app/Modules.h"
#include "app/SceneHost.h"
#include "core/Openers.h"
#include "core/host/FightScene.h"
#include "core/host/GameDataSingle.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "peers/game/GamePeer.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

// What an area's handler has around it, for calling the stream helper as a handler does.
class Services final : public gamepeer::PeerServices {
public:
    explicit Services(Value data) : data_(std::move(data)) {}
    gamepeer::Role* findRole(const std::string&) override { return nullptr; }
    bool addRole(gamepeer::Role) override { return false; }
    bool nameTaken(const std::string&) const override { return false; }
    unsigned nextNameDraw() override { return 0; }
    std::uint64_t seedFor(const std::string&) const override { return 1; }
    const std::string& fightSalt() const override { return salt_; }
    ValueRef fightStream(const std::string& name) const override { return data_["fights"]["streams"][name]; }
    gamepeer::Counts& tally() override { return counts_; }

private:
    Value data_;
    std::string salt_;
    gamepeer::Counts counts_;
};

class NoTables final : public gamepeer::ClientTables {
public:
    ValueRef table(const std::string&) override { return ValueRef(); }
};

struct Streamed {
    std::vector<Value> before;
    std::vector<Value> after;
    bool ok = false;
};

Streamed stream(const std::string& name, Value fo) {
    std::string error;
    const std::optional<Value> data = GamePeer::readData(GamePeer::defaultDataDir(), error);
    EXPECT_TRUE(data) << error;
    Services services(data ? *data : Value::object());
    NoTables tables;
    gamepeer::Session session;
    Streamed out;
    const Value request = testkit::json(R"({"cmd": 479, "id": 12})");
    gamepeer::Call call(request, session, nullptr, ValueRef(), ValueRef(), tables, services, out.before, out.after);
    out.ok = call.streamFight(name, std::move(fo));
    EXPECT_EQ(services.tally().fightsStreamed, out.ok ? 1 : 0);
    return out;
}

TEST(StreamedFight, TheStreamFollowsTheReplyAndEndsInAFinishRecordWithTheCallersMembers) {
    const Streamed won = stream("win", testkit::json(R"({"fType": 10, "rank": 37})"));
    ASSERT_TRUE(won.ok);
    EXPECT_TRUE(won.before.empty());  // nothing goes before the start reply
    ASSERT_GT(won.after.size(), 3u);
    EXPECT_EQ(won.after.front()["fightRecord"]["s"].asInt(), 10);
    const ValueRef finish = won.after.back()["fightRecord"];
    EXPECT_EQ(finish["s"].asInt(), 5);
    EXPECT_EQ(finish["fo"], testkit::json(R"({"fType": 10, "rank": 37, "win": 1})"));
    for (const Value& message : won.after) EXPECT_TRUE(message["fightRecord"].isObject());

    const Streamed lost = stream("lose", testkit::json(R"({"fType": 14})"));
    ASSERT_TRUE(lost.ok);
    EXPECT_EQ(lost.after.back()["fightRecord"]["fo"]["win"].asInt(-1), 0);
    EXPECT_FALSE(stream("no such fight", Value::object()).ok);
}

// The shipped client with its scene host and a role, on the kit's runtime.
void startClient() {
    loadAllModules();
    rt().get<SceneHost>().install();
    shareVekMgr().setPlayerData(PlayerData(testkit::json(
        R"({"gBase": {"task": 1031, "taskState": 0}, "gRole": {"lev": 23, "player": "hero.s1", "head": 92, "bone": 1},
            "gPlayer": {"name": "hero"}})")));
}

TEST(StreamedFight, TheClientPlaysTheStreamToItsResultRoad) {
    testkit::EngineKit kit;
    testkit::NetKit net;
    startClient();
    std::vector<Value> results;
    registerOpener("addQulFightResult", [&](const Args& args) { results.push_back(args.value(1).copy()); });

    const Streamed won = stream("win", testkit::json(R"({"fType": 10, "rank": 37})"));
    ASSERT_TRUE(won.ok);
    net.serverMessage(testkit::json(R"({"id": 12, "result": 0})"));
    for (const Value& message : won.after) net.serverMessage(message);
    for (int frame = 0; frame < 60 * 240 && results.empty(); ++frame) kit.step(1.0 / 60);

    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], testkit::json(R"({"fType": 10, "rank": 37, "win": 1})"));
    // Played on the fight clock, not skipped: the result comes after the last record's time.
    const ValueRef last = won.after[won.after.size() - 2]["fightRecord"];
    EXPECT_GE(kit.now(), last["t"].asInt() / 1000.0);
    EXPECT_TRUE(std::dynamic_pointer_cast<FightScene>(rt().get<Director>().getRunningScene()));
    EXPECT_TRUE(shareVekMgr().isEmptyFightValue());
}

TEST(StreamedFight, TheFightHoldKeepsTheRecordsUntilItIsReleased) {
    testkit::EngineKit kit;
    testkit::NetKit net;
    startClient();
    registerOpener("addQulFightResult", [](const Args&) {});
    const Ref<Scene> before = rt().get<Director>().getRunningScene();

    GameDataSingle& books = rt().get<GameDataSingle>();
    books.setIsDelayFight(true);
    const Streamed won = stream("win", testkit::json(R"({"fType": 16})"));
    ASSERT_TRUE(won.ok);
    // Records left from an earlier fight stay too while the hold is on (none is dropped).
    net.serverMessage(testkit::json(R"({"fightRecord": {"s": 12}})"));
    for (const Value& message : won.after) net.serverMessage(message);
    const size_t waiting = shareVekMgr().fightValueCount();
    EXPECT_EQ(waiting, won.after.size() + 1);
    kit.stepFor(5);
    EXPECT_EQ(rt().get<Director>().getRunningScene(), before);
    EXPECT_FALSE(std::dynamic_pointer_cast<FightScene>(rt().get<Director>().getRunningScene()));
    EXPECT_EQ(shareVekMgr().fightValueCount(), waiting);

    books.setIsDelayFight(false);
    kit.step(1.0 / 60);
    EXPECT_TRUE(std::dynamic_pointer_cast<FightScene>(rt().get<Director>().getRunningScene()));
    EXPECT_LT(shareVekMgr().fightValueCount(), waiting);
}

}  // namespace
}  // namespace vek
