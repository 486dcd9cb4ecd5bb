// The comprehension road: the shipped client logs in as the wanderer against both loopback
// peers, opens comprehension from the hub, draws once for copper, sees the goods revealed,
// taps the reveal away and closes the screen; the copper is spent and the goods are in the bag
// on both sides, and the hub's buttons are back.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

#include "app/ClientProgram.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "hub/HubLayoutRules.h"
#include "hub/MainUILayer.h"
#include "peers/game/GameArea.h"
#include "peers/game/GamePeer.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"
#include "wuxue/CanWuLayer.h"

namespace vek {
namespace {

TEST(CanWuRoadEndToEnd, TheWandererDrawsOnceForCopperAndTheGoodsReachTheBag) {
    std::ostringstream out;
    ClientProgram program(testkit::roadOptions("canwu_road.json"), out);
    ASSERT_TRUE(program.start()) << out.str();
    const std::optional<gamepeer::Role> before = program.gamePeer()->role("qk_wanderer", 1);
    ASSERT_TRUE(before);

    int revealedCells = 0;
    while (program.frame()) {
        const Ref<CanWuLayer> screen = testkit::EngineKit::findFirst<CanWuLayer>(rt().get<Director>().getRunningScene());
        if (screen && screen->animationLayer()) revealedCells = std::max(revealedCells, screen->goodsCount());
    }
    ASSERT_EQ(program.driver()->status(), ScriptDriver::Status::Passed) << out.str();
    EXPECT_EQ(revealedCells, 1);
    EXPECT_EQ(program.gamePeer()->counts().refused, 0);

    const gamepeer::Role after = *program.gamePeer()->role("qk_wanderer", 1);
    EXPECT_EQ(after.record["gBase"]["money"].asInt64(), before->record["gBase"]["money"].asInt64() - 10000);
    EXPECT_NE(after.record["bag"], before->record["bag"]);
    const PlayerData& player = shareVekMgr().getPlayerData();
    EXPECT_EQ(player.gBase["money"].asInt64(), after.record["gBase"]["money"].asInt64());
    for (size_t i = 0; i < after.record["bag"].size(); ++i) {
        const int goods = after.record["bag"][i]["i"].asInt();
        EXPECT_EQ(player.getGoodsNumFromBag(goods), gamepeer::bagCount(after.record["bag"], goods)) << goods;
    }

    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    EXPECT_EQ(scene->getName(), "city");
    EXPECT_FALSE(testkit::EngineKit::findFirst<CanWuLayer>(scene));
    const Ref<MainUILayer> hub = testkit::EngineKit::findFirst<MainUILayer>(scene);
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), kButtonsShown);
}

}  // namespace
}  // namespace vek
