// The daily helper and sign-in road as the shipped client plays it against the loopback peers:
// the helper opens on its tasks (a reward is ready), the meal and the finished task are claimed
// and slide out, the ranking event leads to the ranking dialog (power list, then level list),
// and today's day of the month is signed.

#include <gtest/gtest.h>

#include <sstream>

#include "app/ClientProgram.h"
#include "core/GlobalData.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "huodong/DailyActivity.h"
#include "hub/MainUILayer.h"
#include "peers/game/GamePeer.h"
#include "sign/SignLayer.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"
#include "toplist/TopListLayer.h"

namespace vek {
namespace {

TEST(DailySignRoadEndToEnd, TheWandererClaimsJoinsAndSignsIn) {
    std::ostringstream out;
    ClientProgram program(testkit::roadOptions("daily_sign_road.json"), out);
    ASSERT_TRUE(program.start()) << out.str();
    const std::optional<gamepeer::Role> before = program.gamePeer()->role("qk_wanderer", 1);
    ASSERT_TRUE(before);
    const PlayerData held(before->record);
    ASSERT_TRUE(testkit::playToEnd(program, out));
    EXPECT_EQ(program.gamePeer()->counts().refused, 0);

    // The meal's 50 energy, the task's 2000 copper and 500 experience, day 4's fragment.
    const std::optional<gamepeer::Role> after = program.gamePeer()->role("qk_wanderer", 1);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->record["gBase"]["energy"].asInt(), before->record["gBase"]["energy"].asInt() + 50);
    EXPECT_EQ(after->record["gBase"]["money"].asInt(), before->record["gBase"]["money"].asInt() + 2000);
    EXPECT_EQ(after->record["gRole"]["exp"].asInt(), before->record["gRole"]["exp"].asInt() + 500);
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
    Ref<MainUILayer> hub = std::dynamic_pointer_cast<MainUILayer>(scene->getChildByTag(10));
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), (Point{0, 0}));
}

}  // namespace
}  // namespace vek
