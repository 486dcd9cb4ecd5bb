// The forge road: the shipped client logs in as the wanderer against both loopback peers,
// opens the forge from the hub, enhances the wrist guard from +0, then the ring with the
// protection charm after its question (a failed try that keeps its level), opens the +5 set pop-up, closes the forge and stands
// in the city with the hub's buttons back and every change held alike by server and client.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/ClientProgram.h"
#include "core/host/VekMgr.h"
#include "forge/QhWindow.h"
#include "forge/QiangHuaLayer.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "hub/HubLayoutRules.h"
#include "hub/MainUILayer.h"
#include "peers/game/GameArea.h"
#include "peers/game/GamePeer.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

constexpr int kMaterial = 6001;
constexpr int kCharm = 6101;
constexpr int kWristPosition = 4;

TEST(ForgeRoadEndToEnd, TheWandererEnhancesTwoPiecesTheSecondWithTheCharm) {
    std::ostringstream out;
    ClientProgram program(testkit::roadOptions("forge_road.json"), out);
    ASSERT_TRUE(program.start()) << out.str();
    const std::optional<gamepeer::Role> before = program.gamePeer()->role("qk_wanderer", 1);
    ASSERT_TRUE(before);
    ASSERT_EQ(before->record["equip"]["2"]["q"].asInt(), 0);

    // What the tab showed on the way: "+1" on the wrist guard's slot.
    bool wristRaised = false;
    while (program.frame()) {
        if (Ref<QhWindow> window = getQhWindow()) {
            auto tab = std::dynamic_pointer_cast<QiangHuaLayer>(window->getChildByTag(QhWindow::kEnhanceTabTag));
            if (tab && tab->slotHolder(kWristPosition)) {
                for (const std::string& text : testkit::EngineKit::texts(tab->slotHolder(kWristPosition))) wristRaised |= text == "+1";
            }
        }
    }
    ASSERT_EQ(program.driver()->status(), ScriptDriver::Status::Passed) << out.str();
    EXPECT_TRUE(wristRaised);
    EXPECT_EQ(program.gamePeer()->counts().refused, 0);

    // The server: the wrist guard at +1; the ring's try with the charm failed by the role's
    // seeded draw and kept its level with one luck more; one charm, two materials and 200 + 400
    // copper taken.
    const gamepeer::Role after = *program.gamePeer()->role("qk_wanderer", 1);
    EXPECT_EQ(after.record["equip"]["2"]["q"].asInt(), 1);
    const ValueRef ring = after.record["equip"]["8"];
    EXPECT_EQ(ring["q"].asInt(), 1);
    EXPECT_EQ(ring["l"].asInt(), 1);
    EXPECT_EQ(gamepeer::bagCount(after.record["bag"], kCharm), gamepeer::bagCount(before->record["bag"], kCharm) - 1);
    EXPECT_EQ(gamepeer::bagCount(after.record["bag"], kMaterial), gamepeer::bagCount(before->record["bag"], kMaterial) - 2);
    EXPECT_EQ(after.record["gBase"]["money"].asInt(), before->record["gBase"]["money"].asInt() - 600);

    // The client holds the same.
    const PlayerData& player = shareVekMgr().getPlayerData();
    for (int slot = 1; slot <= 8; ++slot) {
        EXPECT_EQ(player.getPropBase(slot)->q, after.record["equip"][std::to_string(slot)]["q"].asInt()) << slot;
    }
    EXPECT_EQ(player.getGoodsNumFromBag(kCharm), gamepeer::bagCount(after.record["bag"], kCharm));
    EXPECT_EQ(player.gBase["money"].asInt(), after.record["gBase"]["money"].asInt());

    // Back in the city: no forge, the hub's buttons shown.
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    EXPECT_EQ(scene->getName(), "city");
    EXPECT_FALSE(getQhWindow());
    EXPECT_FALSE(testkit::EngineKit::findFirst<QhWindow>(scene));
    const Ref<MainUILayer> hub = testkit::EngineKit::findFirst<MainUILayer>(scene);
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), kButtonsShown);
}

}  // namespace
}  // namespace vek
