// The bag road: the shipped client logs the wanderer in against both peers on loopback, opens
// the bag-and-character window from the hub, sells, uses, sells a whole count, reads the sheet
// and a worn piece, and closes the window.

#include <gtest/gtest.h>

#include <sstream>

#include "app/ClientProgram.h"
#include "app/SceneSummary.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "hub/MainUILayer.h"
#include "peers/game/GamePeer.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

TEST(BagRoadEndToEnd, TheWandererSellsUsesAndReadsItsSheetThroughTheWindow) {
    const ClientOptions options = testkit::roadOptions("bag_road.json");
    std::ostringstream out;
    ClientProgram program(options, out);
    ASSERT_TRUE(program.start()) << out.str();
    const std::optional<gamepeer::Role> before = program.gamePeer()->role("qk_wanderer", 1);
    ASSERT_TRUE(before);
    ASSERT_TRUE(testkit::playToEnd(program, out));

    // Two of 5001 sold and one used; the three of 5004 sold; copper for both sales.
    const PlayerData& player = shareVekMgr().getPlayerData();
    EXPECT_EQ(player.getGoodsNumFromBag(5001), 13);
    EXPECT_EQ(player.getGoodsNumFromBag(5004), 0);
    EXPECT_EQ(player.gBase["money"].asInt(), before->record["gBase"]["money"].asInt() + 2 * 50 + 3 * 120);
    EXPECT_EQ(program.gamePeer()->role("qk_wanderer", 1)->record["bag"], player.toJson()["bag"]);
    EXPECT_EQ(program.gamePeer()->counts().refused, 0);

    // The window is closed and the hub shows its buttons again.
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    ASSERT_TRUE(scene);
    EXPECT_FALSE(scene->getChildByTag(400));
    Ref<MainUILayer> hub = std::dynamic_pointer_cast<MainUILayer>(scene->getChildByTag(10));
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), (Point{0, 0}));
}

}  // namespace
}  // namespace vek
