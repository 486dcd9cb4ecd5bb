// The headless client plays the stage road against both peers on loopback: the wanderer's
// elite stage opened by the host, swept once, a try bought, fought through the preparation to
// its end message, the dungeon result confirmed and the city reached again.

#include <gtest/gtest.h>

#include <sstream>

#include "app/ClientProgram.h"
#include "core/GlobalData.h"
#include "core/host/CityScene.h"
#include "core/host/VekMgr.h"
#include "fuben/FubenWLayer.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "peers/game/GamePeer.h"
#include "sfight/FightSettings.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

TEST(StageRoadEndToEnd, SweepBuyFightAndResultAgainstThePeers) {
    const ClientOptions options = testkit::roadOptions("stage_road.json", 400);
    std::ostringstream out;
    ClientProgram program(options, out);
    ASSERT_TRUE(program.start()) << out.str();
    rt().get<sfight::FightSettings>().nextSeed = [] { return std::uint64_t{20261226}; };
    ASSERT_TRUE(testkit::playToEnd(program, out));

    const GamePeer::Counts counts = program.gamePeer()->counts();
    EXPECT_EQ(counts.fightsStarted, 1);
    EXPECT_EQ(counts.fightEndsAccepted, 1);
    EXPECT_EQ(counts.refused, 0);

    // The role as the server left it and the client merged it: one ticket and 6 energy spent,
    // a try bought and used again, the drops of the sweep and the fight in the bag.
    const std::optional<gamepeer::Role> role = program.gamePeer()->role("qk_wanderer", 1);
    ASSERT_TRUE(role);
    const PlayerData& player = shareVekMgr().getPlayerData();
    EXPECT_EQ(player.getGoodsNumFromBag(2009), 14);
    EXPECT_EQ(player.getFubenFightCount(20120), 3);
    EXPECT_EQ(player.getFubenBuyCount(20120), 1);
    EXPECT_EQ(player.getGoodsNumFromBag(6201), 9 + 2);
    EXPECT_EQ(player.gBase["energy"].asInt(), 45 - 6);
    EXPECT_EQ(player.gBase["gold"].asInt(), 860 - 20);
    EXPECT_EQ(player.gBase, role->record["gBase"]);
    EXPECT_TRUE(GlobalData::getInstance().getFubenIsSuccess());

    // Back in the city with the hub; no stage window is left and the next fight has no map.
    EXPECT_EQ(rt().get<Director>().getRunningScene()->getName(), "city");
    EXPECT_EQ(getFubenLayer(), nullptr);
    EXPECT_EQ(CityScene::getCityScene().returnCodes().back(), 12);
}

}  // namespace
}  // namespace vek
