// The host's tracer on the virtual clock: a trace request is answered on the next frame through
// the routing entry points, the walker reaches the door or the NPC after the table's walk time
// and calls the door route or the NPC dialogue, and a forgotten target or a new scene drops the
// walk. The change of city: a player-data change that moves the role rebuilds the city scene
// with its hub and carries an NPC trace on.

#include "core/host/TaskTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Openers.h"
#include "core/host/CityScene.h"
#include "core/host/DataMap.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::json;

struct Call {
    std::string name;
    Args args;
};

class Tracer : public ::testing::Test {
protected:
    Tracer() {
        // Door 300 px and NPC 7 at 480 px from the entry of 6601; 6602 has NPC 4 at 240 px.
        shareMap().setTable(TaskTrace::kPlacesTable, json(R"({
            "6601": {"enter": {"x": 100, "y": 100}, "door": {"x": 400, "y": 100},
                     "npc": {"7": {"x": 100, "y": 580, "head": 21, "name": "长老", "say": "来得好"}}},
            "6602": {"enter": {"x": 0, "y": 0}, "door": {"x": 0, "y": 0},
                     "npc": {"4": {"x": 0, "y": 240, "head": 24, "name": "门主", "say": "你好"}}},
            "6000": {"enter": {"x": 0, "y": 0}, "door": {"x": 99999, "y": 0}}})"));
        for (const char* name : {"addQulTraceFuben", "addQulTraceNpc", "addQulOpenDoor", "addQulTask", "getMainUI"}) {
            std::string n = name;
            registerOpener(n, [this, n](const Args& a) { calls.push_back({n, a}); });
        }
        CityScene::firstToScene();
        CityScene::getCityScene().setSceneId(6601);
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.name);
        return out;
    }

    testkit::EngineKit kit;
    std::vector<Call> calls;
    TaskTrace& trace = TaskTrace::getInstance();
};

TEST_F(Tracer, ARequestIsAnsweredOnTheNextFrameOnceForTheLatestTarget) {
    trace.taskTraceFuben(10010);
    EXPECT_TRUE(calls.empty()) << "not within the request";
    kit.step(1.0 / 60);
    ASSERT_EQ(names(), std::vector<std::string>{"addQulTraceFuben"});
    EXPECT_EQ(calls[0].args.integer(1), 10010);

    calls.clear();
    trace.taskTraceFuben(10020);
    trace.taskTraceNpc(6602, 4);
    kit.step(1.0 / 60);
    kit.step(1.0 / 60);
    ASSERT_EQ(names(), std::vector<std::string>{"addQulTraceNpc"});
    EXPECT_EQ(calls[0].args.integer(1), 6602);
    EXPECT_EQ(calls[0].args.integer(2), 4);
    EXPECT_EQ(trace.requests(), 3);

    calls.clear();
    trace.taskTraceFuben(10030);
    trace.clearId();
    kit.step(1.0 / 60);
    EXPECT_TRUE(calls.empty()) << "a forgotten target is not answered";
}

TEST_F(Tracer, TheDoorWalkTakesItsTableTimeThenOpensTheDoorOfTheTracedStage) {
    EXPECT_NEAR(*TaskTrace::doorWalkTime(6601), 300 / TaskTrace::kWalkSpeed, 1e-9);
    EXPECT_NEAR(*TaskTrace::npcWalkTime(6601, 7), 480 / TaskTrace::kWalkSpeed, 1e-9);
    EXPECT_EQ(*TaskTrace::doorWalkTime(6000), TaskTrace::kLongestWalk) << "bounded";
    EXPECT_FALSE(TaskTrace::doorWalkTime(7777));
    EXPECT_FALSE(TaskTrace::npcWalkTime(6601, 9));

    trace.taskTraceFuben(10010);
    kit.step(1.0 / 60);
    calls.clear();
    trace.traceDoor();
    EXPECT_TRUE(trace.isWalking());
    kit.stepFor(300 / TaskTrace::kWalkSpeed - 0.05);
    EXPECT_TRUE(calls.empty());
    kit.stepFor(0.1);
    ASSERT_EQ(names(), std::vector<std::string>{"addQulOpenDoor"});
    EXPECT_EQ(calls[0].args.integer(1), 10010);
    EXPECT_EQ(calls[0].args.integer(2), 0);
    EXPECT_EQ(calls[0].args.integer(3), 0);
    EXPECT_FALSE(trace.isWalking());
}

TEST_F(Tracer, TheNpcWalkOpensTheDialogueWithTheTablesHeadNameAndGreetingInGb2312) {
    trace.taskTraceNpc(6601, 7);
    kit.step(1.0 / 60);
    calls.clear();
    trace.traceNpc();
    kit.stepFor(480 / TaskTrace::kWalkSpeed + 0.05);
    ASSERT_EQ(names(), std::vector<std::string>{"addQulTask"});
    EXPECT_EQ(calls[0].args.integer(1), 7);
    EXPECT_EQ(calls[0].args.integer(2), 21);
    EXPECT_EQ(calls[0].args.text(3), UtilTools::UTF8ToGB2312("长老"));
    EXPECT_EQ(calls[0].args.text(4), UtilTools::UTF8ToGB2312("来得好"));

    // An NPC the table does not know is reached at once, with nothing to show but its id.
    calls.clear();
    trace.taskTraceNpc(6601, 9);
    trace.traceNpc();
    kit.step(1.0 / 60);
    ASSERT_EQ(calls.back().name, "addQulTask");
    EXPECT_EQ(calls.back().args.integer(1), 9);
    EXPECT_EQ(calls.back().args.text(3), "");
}

TEST_F(Tracer, AForgottenTargetANewWalkOrANewSceneDropsTheWalkUnderWay) {
    trace.taskTraceFuben(10010);
    trace.traceDoor();
    trace.clearId();
    kit.stepFor(3);
    EXPECT_EQ(names(), std::vector<std::string>{}) << "cleared: no door, and no answer either";

    trace.taskTraceNpc(6601, 7);
    kit.step(1.0 / 60);
    calls.clear();
    trace.traceNpc();
    trace.traceNpc();  // the second walk replaces the first
    kit.stepFor(3);
    EXPECT_EQ(names(), std::vector<std::string>{"addQulTask"});

    calls.clear();
    trace.traceNpc();
    kit.director().replaceScene(Scene::create());  // a fight scene comes up
    kit.stepFor(3);
    EXPECT_TRUE(calls.empty());

    trace.traceNpc();
    kit.director().end();
    EXPECT_FALSE(trace.isWalking()) << "no scene: no walk";
}

TEST_F(Tracer, AChangeOfTheRolesCityRebuildsTheCityWithItsHubAndWalksOnToTheTracedNpc) {
    testkit::NetKit net;
    shareVekMgr().setPlayerData(PlayerData(json(R"({"gPlayer": {"name": "hero", "sceneId": 6601}})")));
    CityScene::firstToScene();
    const Ref<Scene> before = kit.scene();
    CityScene& city = CityScene::getCityScene();
    ASSERT_EQ(city.getSceneId(), 6601);

    trace.taskTraceNpc(6602, 4);
    kit.step(1.0 / 60);
    calls.clear();
    net.serverMessage(json(R"({"playerData": {"gPlayer": {"sceneId": 6602}}})"));
    EXPECT_EQ(city.getSceneId(), 6602);
    EXPECT_NE(kit.scene(), before);
    EXPECT_EQ(kit.scene()->getName(), "city");
    EXPECT_EQ(city.cityChanges(), 1);
    EXPECT_EQ(names(), std::vector<std::string>{"getMainUI"});
    EXPECT_TRUE(trace.isWalking());
    kit.stepFor(240 / TaskTrace::kWalkSpeed + 0.05);
    ASSERT_EQ(names(), (std::vector<std::string>{"getMainUI", "addQulTask"}));
    EXPECT_EQ(calls[1].args.integer(1), 4);

    // The same city again, or a change without a city, changes nothing.
    calls.clear();
    const Ref<Scene> now = kit.scene();
    net.serverMessage(json(R"({"playerData": {"gPlayer": {"sceneId": 6602}}})"));
    net.serverMessage(json(R"({"playerData": {"gBase": {"gold": 5}}})"));
    EXPECT_EQ(kit.scene(), now);
    EXPECT_TRUE(calls.empty());

    // During a fight only the city id follows; the next city built is the new one.
    kit.director().replaceScene(Scene::create());
    net.serverMessage(json(R"({"playerData": {"gPlayer": {"sceneId": 6601}}})"));
    EXPECT_EQ(city.getSceneId(), 6601);
    EXPECT_EQ(city.cityChanges(), 1);
    EXPECT_NE(kit.scene()->getName(), "city");
}

TEST_F(Tracer, ACityEnteredWithoutARoleCityIsTheHomeCity) {
    shareVekMgr().setPlayerData(PlayerData(json(R"({"gPlayer": {"name": "hero"}})")));
    CityScene::getCityScene().setSceneId(0);
    CityScene::firstToScene();
    EXPECT_EQ(CityScene::getCityScene().getSceneId(), CityScene::kHomeCity);
}

}  // namespace
}  // namespace vek
