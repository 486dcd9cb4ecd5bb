// The travel road: the shipped client logs in as the wanderer against both loopback peers,
// walks to city 6602 on the world map (the server moves the role and the host changes the
// city), then follows the quest tracker back to the elder in 6601: the world map opens and
// walks, the server moves the role again, the host walks to the NPC and the dialogue gives the
// quest.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/ClientProgram.h"
#include "core/EntryPoints.h"
#include "core/host/CityScene.h"
#include "core/host/GameSession.h"
#include "core/host/TaskTrace.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "hub/MainUILayer.h"
#include "map/WorldMap.h"
#include "peers/game/GamePeer.h"
#include "task/NpcDialog.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

TEST(TravelRoadEndToEnd, TheWandererTravelsThereAndBackAndTakesTheQuestAtTheTracedNpc) {
    std::ostringstream out;
    ClientProgram program(testkit::roadOptions("travel_road.json", 240), out);
    ASSERT_TRUE(program.start()) << out.str();
    ASSERT_TRUE(testkit::playToEnd(program, out));

    // Two moves, 6602 then 6601, each answered with success; the accept after them.
    std::vector<int> cmds;
    for (const GameSession::Exchange& exchange : rt().get<GameSession>().traffic()) {
        if (exchange.cmd != WorldMap::command_return_scene && exchange.cmd != NpcDialog::GET_CMD) continue;
        cmds.push_back(exchange.cmd);
        EXPECT_TRUE(exchange.answered);
        EXPECT_EQ(exchange.result, 0);
    }
    EXPECT_EQ(cmds, (std::vector<int>{106, 106, 356}));
    EXPECT_EQ(program.gamePeer()->counts().refused, 0);

    // The role and the city agree: back in 6601 after two changes of city, each a new city
    // scene with its own hub; the quest taken at its giving NPC.
    const std::optional<gamepeer::Role> role = program.gamePeer()->role("qk_wanderer", 1);
    ASSERT_TRUE(role);
    EXPECT_EQ(role->record["gPlayer"]["sceneId"].asInt(), 6601);
    EXPECT_EQ(role->record["gBase"]["taskState"].asInt(), 2);
    const CityScene& city = CityScene::getCityScene();
    EXPECT_EQ(city.getSceneId(), 6601);
    EXPECT_EQ(city.cityChanges(), 2);
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    EXPECT_EQ(scene->getName(), "city");
    EXPECT_FALSE(testkit::EngineKit::findFirst<WorldMap>(scene));
    EXPECT_FALSE(hubWorldMap());
    EXPECT_EQ(testkit::EngineKit::findAll<MainUILayer>(scene).size(), 1u);
    EXPECT_EQ(TaskTrace::getInstance().requests(), 1) << "one trace, carried into the new city";
}

}  // namespace
}  // namespace vek
