// The top-ups and shop road: the shipped client logs the wanderer in against both peers on
// loopback, buys energy from the hub's energy counter, draws once from the money bowl behind
// the copper counter and buys two of the third tools goods in the shop.

#include <gtest/gtest.h>

#include <sstream>

#include "app/ClientProgram.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "hub/MainUILayer.h"
#include "peers/game/GamePeer.h"
#include "shop/ShopWindow.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

TEST(TopUpsShopRoadEndToEnd, TheWandererBuysEnergyDrawsCopperAndBuysGoods) {
    std::ostringstream out;
    ClientProgram program(testkit::roadOptions("topups_shop_road.json"), out);
    ASSERT_TRUE(program.start()) << out.str();
    const std::optional<gamepeer::Role> before = program.gamePeer()->role("qk_wanderer", 1);
    ASSERT_TRUE(before);
    const PlayerData held(before->record);
    ASSERT_TRUE(testkit::playToEnd(program, out));
    EXPECT_EQ(program.gamePeer()->counts().refused, 0);

    // 20 gold for the energy, 10 for the draw, 2 × 10 in the shop; 60 energy; 8000 copper.
    const std::optional<gamepeer::Role> after = program.gamePeer()->role("qk_wanderer", 1);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->record["gBase"]["gold"].asInt(), before->record["gBase"]["gold"].asInt() - 50);
    EXPECT_EQ(after->record["gBase"]["energy"].asInt(), before->record["gBase"]["energy"].asInt() + 60);
    EXPECT_EQ(after->record["gBase"]["money"].asInt(), before->record["gBase"]["money"].asInt() + 8000);
    const PlayerData& player = shareVekMgr().getPlayerData();
    EXPECT_EQ(player.getGoodsNumFromBag(6201), held.getGoodsNumFromBag(6201) + 2);
    EXPECT_EQ(player.gBase["gold"].asInt(), after->record["gBase"]["gold"].asInt());
    EXPECT_EQ(player.gBase["energy"].asInt(), after->record["gBase"]["energy"].asInt());

    // The shop is closed; the hub stands with its buttons.
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    ASSERT_TRUE(scene);
    EXPECT_FALSE(testkit::EngineKit::findFirst<ShopWindow>(scene));
    Ref<MainUILayer> hub = std::dynamic_pointer_cast<MainUILayer>(scene->getChildByTag(10));
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), (Point{0, 0}));
}

}  // namespace
}  // namespace vek
