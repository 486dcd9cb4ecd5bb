// The contest road: the shipped client logs in as the wanderer against both peers on loopback,
// opens the contest from the hub, pays the copper arena's entry, is matched at once, sees the
// opponent's card, and 3.5 s later the fight scene plays the server's records; the contest
// result leads back to a new contest screen, from which the tops and the rank rewards are read.

#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "core/host/GameDataSingle.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "peers/game/GamePeer.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"
#include "wudou/WudouAwardListLayer.h"
#include "wudou/WudouLayer.h"
#include "wudou/WudouTopList.h"

namespace vek {
namespace {

TEST(ContestRoadEndToEnd, TheWandererWinsAContestFightAndReadsTheTopsAndRewards) {
    testkit::RoadRun road("contest_road.json", 400);
    ASSERT_TRUE(road.start());
    ASSERT_TRUE(road.playToEnd());
    EXPECT_EQ(road.peer().counts().refused, 0) << road.out.str();
    EXPECT_EQ(road.peer().counts().fightsStreamed, 1);

    // The peer took the fee once, paid the win and the points, and moved the scores.
    const std::optional<gamepeer::Role> role = road.wanderer();
    ASSERT_TRUE(role);
    EXPECT_EQ(role->record["gBase"]["money"].asInt(), 128000 - 2000 + 3000);
    EXPECT_EQ(role->base2["wudou"].asInt(), 450);
    EXPECT_EQ(role->state["competitive"]["contest"]["score"].asInt(), 510);

    // A new contest screen, holding the next fight again; its tops and rewards were read.
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    const auto contest = testkit::EngineKit::findFirst<WudouLayer>(scene);
    ASSERT_TRUE(contest);
    EXPECT_EQ(contest->getZOrder(), 15);
    EXPECT_TRUE(rt().get<GameDataSingle>().getIsDelayFight());
    EXPECT_EQ(GlobalData::getInstance().getBase2Data().wudou, 450);
    EXPECT_FALSE(testkit::EngineKit::findFirst<WudouTopList>(scene));
    const auto rewards = testkit::EngineKit::findFirst<WudouAwardListLayer>(scene);
    ASSERT_TRUE(rewards);
    EXPECT_EQ(rewards->rows().size(), rewards->bands().size());
}

}  // namespace
}  // namespace vek
