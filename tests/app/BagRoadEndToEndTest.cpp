// The bag road: the shipped client logs the wanderer in against both peers on loopback, opens
// the bag-and-character window from the hub, sells, uses, sells a whole count, reads the sheet
// and a worn piece, and closes the window.

#include <gtest/gtest.h>

#include "app/SceneSummary.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "peers/game/GamePeer.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

TEST(BagRoadEndToEnd, TheWandererSellsUsesAndReadsItsSheetThroughTheWindow) {
    testkit::RoadRun road("bag_road.json");
    ASSERT_TRUE(road.start());
    ASSERT_TRUE(road.playToEnd());

    // Two of 5001 sold and one used; the three of 5004 sold; copper for both sales.
    const PlayerData& player = shareVekMgr().getPlayerData();
    EXPECT_EQ(player.getGoodsNumFromBag(5001), 13);
    EXPECT_EQ(player.getGoodsNumFromBag(5004), 0);
    EXPECT_EQ(player.gBase["money"].asInt(), road.before->record["gBase"]["money"].asInt() + 2 * 50 + 3 * 120);
    EXPECT_EQ(road.wanderer()->record["bag"], player.toJson()["bag"]);
    EXPECT_EQ(road.peer().counts().refused, 0);

    // The window is closed and the hub shows its buttons again.
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    ASSERT_TRUE(scene);
    EXPECT_FALSE(scene->getChildByTag(400));
    EXPECT_TRUE(testkit::hubButtonsAt(scene, {0, 0}));
}

}  // namespace
}  // namespace vek
