// The top-ups and shop road: the shipped client logs the wanderer in against both peers on
// loopback, buys energy from the hub's energy counter, draws once from the money bowl behind
// the copper counter and buys two of the third tools goods in the shop.

#include <gtest/gtest.h>

#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "peers/game/GamePeer.h"
#include "shop/ShopWindow.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

TEST(TopUpsShopRoadEndToEnd, TheWandererBuysEnergyDrawsCopperAndBuysGoods) {
    testkit::RoadRun road("topups_shop_road.json");
    ASSERT_TRUE(road.start());
    const gamepeer::Role& before = *road.before;
    const PlayerData held(before.record);
    ASSERT_TRUE(road.playToEnd());
    EXPECT_EQ(road.peer().counts().refused, 0);

    // 20 gold for the energy, 10 for the draw, 2 × 10 in the shop; 60 energy; 8000 copper.
    const std::optional<gamepeer::Role> after = road.wanderer();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->record["gBase"]["gold"].asInt(), before.record["gBase"]["gold"].asInt() - 50);
    EXPECT_EQ(after->record["gBase"]["energy"].asInt(), before.record["gBase"]["energy"].asInt() + 60);
    EXPECT_EQ(after->record["gBase"]["money"].asInt(), before.record["gBase"]["money"].asInt() + 8000);
    const PlayerData& player = shareVekMgr().getPlayerData();
    EXPECT_EQ(player.getGoodsNumFromBag(6201), held.getGoodsNumFromBag(6201) + 2);
    EXPECT_EQ(player.gBase["gold"].asInt(), after->record["gBase"]["gold"].asInt());
    EXPECT_EQ(player.gBase["energy"].asInt(), after->record["gBase"]["energy"].asInt());

    // The shop is closed; the hub stands with its buttons.
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    ASSERT_TRUE(scene);
    EXPECT_FALSE(testkit::EngineKit::findFirst<ShopWindow>(scene));
    EXPECT_TRUE(testkit::hubButtonsAt(scene, {0, 0}));
}

}  // namespace
}  // namespace vek
