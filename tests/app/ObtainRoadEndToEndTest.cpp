// The obtain road: the shipped client logs the wanderer in against both peers on loopback,
// opens the bag, selects its material and opens the where-to-obtain list, is refused a locked
// stage and chooses the reached stage of its current city: the bag window goes, the host walks
// to the door, the chapter map opens at that stage and the stage is swept from it.

#include <gtest/gtest.h>

#include "core/host/TaskTrace.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "hub/MainUILayer.h"
#include "map/TranscriptMap.h"
#include "package/FindLayer.h"
#include "peers/game/GamePeer.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

TEST(ObtainRoadEndToEnd, TheWandererFollowsItsMaterialToAReachedStageAndSweepsIt) {
    testkit::RoadRun road("obtain_road.json");
    ASSERT_TRUE(road.start());
    ASSERT_TRUE(road.playToEnd());
    EXPECT_EQ(road.peer().counts().refused, 0);
    EXPECT_EQ(road.peer().counts().fightsStarted, 0);
    // One sweep of the stage: one ticket (2009) spent, the client's bag as the peer keeps it.
    const PlayerData& player = shareVekMgr().getPlayerData();
    const Value ticketsBefore = road.before->record["bag"];
    int held = 0;
    for (size_t i = 0; i < ticketsBefore.size(); ++i) {
        if (ticketsBefore[i]["i"].asInt() == 2009) held = ticketsBefore[i]["c"].asInt();
    }
    EXPECT_EQ(player.getGoodsNumFromBag(2009), held - 1);
    EXPECT_EQ(road.wanderer()->record["bag"], player.toJson()["bag"]);

    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    ASSERT_TRUE(scene);
    EXPECT_FALSE(scene->getChildByTag(400));
    EXPECT_FALSE(testkit::EngineKit::findFirst<FindLayer>(scene));
    // The chapter map the door opened stands, kept by the hub, with its buttons away.
    Ref<MainUILayer> hub = std::dynamic_pointer_cast<MainUILayer>(scene->getChildByTag(10));
    ASSERT_TRUE(hub);
    Ref<TranscriptMap> map = testkit::EngineKit::findFirst<TranscriptMap>(scene);
    ASSERT_TRUE(map);
    EXPECT_EQ(hub->_transcriptMap, map);
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), (Point{0, -640}));

    // One trace, to the stage chosen; the map's stage tap forgot it, and the goods trace holds
    // until the map closes, so a fight's return would reopen the map.
    const TaskTrace& trace = TaskTrace::getInstance();
    EXPECT_EQ(trace.requests(), 1);
    EXPECT_TRUE(trace.isTraceFuben);
    EXPECT_TRUE(trace.isTraceGoods);
    EXPECT_EQ(trace.lastTranscriptId, 10100);
    EXPECT_EQ(trace.target().kind, TraceTarget::Kind::None);
}

}  // namespace
}  // namespace vek
