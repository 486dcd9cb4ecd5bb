// The headless client plays the chapter road against both peers on loopback: the wanderer's
// chapter map opened at a dungeon door, paged back a chapter, a passed big stage opened from
// the map, swept and fought through the preparation, the map reopened at that stage's chapter
// after the result, and closed.

#include <gtest/gtest.h>

#include <sstream>

#include "app/ClientProgram.h"
#include "core/EntryPoints.h"
#include "core/host/CityScene.h"
#include "core/host/TaskTrace.h"
#include "fuben/FubenWLayer.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "hub/MainUILayer.h"
#include "map/TranscriptMap.h"
#include "peers/game/GamePeer.h"
#include "sfight/FightSettings.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

TEST(ChapterRoadEndToEnd, DoorPageSweepFightResultAndCloseAgainstThePeers) {
    const ClientOptions options = testkit::roadOptions("chapter_road.json", 400);
    std::ostringstream out;
    ClientProgram program(options, out);
    ASSERT_TRUE(program.start()) << out.str();
    rt().get<sfight::FightSettings>().nextSeed = [] { return std::uint64_t{20261226}; };
    ASSERT_TRUE(testkit::playToEnd(program, out));

    const GamePeer::Counts counts = program.gamePeer()->counts();
    EXPECT_EQ(counts.fightsStarted, 1);
    EXPECT_EQ(counts.fightEndsAccepted, 1);
    EXPECT_EQ(counts.refused, 0);

    // Back in the city: no map nor stage window, the hub's buttons in place, the trace reset.
    Ref<Scene> city = rt().get<Director>().getRunningScene();
    EXPECT_EQ(city->getName(), "city");
    EXPECT_EQ(CityScene::getCityScene().returnCodes().back(), 12);
    EXPECT_FALSE(testkit::EngineKit::findFirst<TranscriptMap>(city));
    EXPECT_FALSE(hubTranscriptMap());
    EXPECT_EQ(getFubenLayer(), nullptr);
    EXPECT_EQ(TaskTrace::getInstance().lastTranscriptId, 0);
    Ref<MainUILayer> hub = mainInstance();
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), (Point{0, 0}));
}

}  // namespace
}  // namespace vek
