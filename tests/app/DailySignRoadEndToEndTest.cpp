// The daily helper and sign-in road as the shipped client plays it against the loopback peers:
// the helper opens on its tasks (a reward is ready), the meal and the finished task are claimed
// and slide out, the ranking event leads to the ranking dialog (power list, then level list),
// and today's day of the month is signed.

#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "huodong/DailyActivity.h"
#include "peers/game/GamePeer.h"
#include "sign/SignLayer.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"
#include "toplist/TopListLayer.h"

namespace vek {
namespace {

TEST(DailySignRoadEndToEnd, TheWandererClaimsJoinsAndSignsIn) {
    testkit::RoadRun road("daily_sign_road.json");
    ASSERT_TRUE(road.start());
    const gamepeer::Role& before = *road.before;
    const PlayerData held(before.record);
    ASSERT_TRUE(road.playToEnd());
    EXPECT_EQ(road.peer().counts().refused, 0);

    // The meal's 50 energy, the task's 2000 copper and 500 experience, day 4's fragment.
    const std::optional<gamepeer::Role> after = road.wanderer();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->record["gBase"]["energy"].asInt(), before.record["gBase"]["energy"].asInt() + 50);
    EXPECT_EQ(after->record["gBase"]["money"].asInt(), before.record["gBase"]["money"].asInt() + 2000);
    EXPECT_EQ(after->record["gRole"]["exp"].asInt(), before.record["gRole"]["exp"].asInt() + 500);
    const PlayerData& player = shareVekMgr().getPlayerData();
    EXPECT_EQ(player.getGoodsNumFromBag(7311), held.getGoodsNumFromBag(7311) + 1);
    EXPECT_EQ(player.gBase["energy"].asInt(), after->record["gBase"]["energy"].asInt());
    const GlobalData& cache = GlobalData::getInstance();
    EXPECT_EQ(cache.getBase2Data().siginNum, 4);
    EXPECT_EQ(cache.getSamedaySignInNum(), 1);
    EXPECT_EQ(cache.getDrawCanReceiveNum(), 0);

    // Both windows are closed; the hub stands with its buttons.
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    ASSERT_TRUE(scene);
    EXPECT_FALSE(testkit::EngineKit::findFirst<DailyActivity>(scene));
    EXPECT_FALSE(testkit::EngineKit::findFirst<SignLayer>(scene));
    EXPECT_FALSE(testkit::EngineKit::findFirst<TopListLayer>(scene));
    EXPECT_TRUE(testkit::hubButtonsAt(scene, {0, 0}));
}

}  // namespace
}  // namespace vek
