// The advance road: the shipped client logs in as the wanderer against both loopback peers,
// opens the forge's tier tab, advances the trousers (one goods pays both materials, the badge on
// their slot), taps during the 2.7 s effect to no effect, sees the next tier's cost, is told the
// wrist guard stands at the top tier, closes the forge and stands in the city with the hub's
// buttons back and the change held alike by server and client.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/ClientProgram.h"
#include "core/host/GameSession.h"
#include "core/host/VekMgr.h"
#include "forge/JinJieLayer.h"
#include "forge/QhWindow.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/engine/Sprite.h"
#include "hub/HubLayoutRules.h"
#include "hub/MainUILayer.h"
#include "peers/game/GameArea.h"
#include "peers/game/GamePeer.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

constexpr int kMaterial = 6900;
constexpr int kTrousersPosition = 3;

bool hasFrame(const Ref<Node>& holder, const std::string& frame) {
    for (const Ref<Sprite>& sprite : testkit::EngineKit::findAll<Sprite>(holder)) {
        if (sprite->isFrameDisplayed(frame)) return true;
    }
    return false;
}

TEST(AdvanceRoadEndToEnd, TheWandererAdvancesTheTrousersAndIsToldTheWristGuardIsAtTheTop) {
    std::ostringstream out;
    ClientProgram program(testkit::roadOptions("advance_road.json"), out);
    ASSERT_TRUE(program.start()) << out.str();
    const std::optional<gamepeer::Role> before = program.gamePeer()->role("qk_wanderer", 1);
    ASSERT_TRUE(before);
    ASSERT_EQ(before->record["equip"]["5"]["i"].asInt(), 3501);

    // What the tab showed on the way: the badge on the trousers' slot before the advance, and the
    // lock while the effect played.
    bool badge = false;
    bool locked = false;
    while (program.frame()) {
        Ref<QhWindow> window = getQhWindow();
        auto tab = window ? std::dynamic_pointer_cast<JinJieLayer>(window->getChildByTag(QhWindow::kAdvanceTabTag)) : nullptr;
        if (!tab) continue;
        badge |= !tab->isAction && tab->selGoodsId == 3501 && hasFrame(tab->slotHolder(kTrousersPosition), "sign_ksj1.png");
        locked |= tab->isAction && tab->getChildByTag(JinJieLayer::kEffectTag) != nullptr;
    }
    ASSERT_EQ(program.driver()->status(), ScriptDriver::Status::Passed) << out.str();
    EXPECT_TRUE(badge);
    EXPECT_TRUE(locked);
    // The taps during the effect sent nothing: one 282, none refused.
    int advances = 0;
    for (const GameSession::Exchange& exchange : rt().get<GameSession>().traffic()) advances += exchange.cmd == 282 && exchange.sent;
    EXPECT_EQ(advances, 1);
    EXPECT_EQ(program.gamePeer()->counts().refused, 0);

    // The server: the trousers are the next tier at their level and luck; 2 + 4 of the one
    // material and 2000 copper taken.
    const gamepeer::Role after = *program.gamePeer()->role("qk_wanderer", 1);
    const ValueRef trousers = after.record["equip"]["5"];
    EXPECT_EQ(trousers["i"].asInt(), 3502);
    EXPECT_EQ(trousers["q"].asInt(), before->record["equip"]["5"]["q"].asInt());
    EXPECT_EQ(trousers["l"].asInt(), before->record["equip"]["5"]["l"].asInt());
    EXPECT_EQ(after.record["equip"]["2"], before->record["equip"]["2"]);
    EXPECT_EQ(gamepeer::bagCount(after.record["bag"], kMaterial), gamepeer::bagCount(before->record["bag"], kMaterial) - 6);
    EXPECT_EQ(after.record["gBase"]["money"].asInt(), before->record["gBase"]["money"].asInt() - 2000);

    // The client holds the same.
    const PlayerData& player = shareVekMgr().getPlayerData();
    EXPECT_EQ(player.getPropBase(5)->i, 3502);
    EXPECT_EQ(player.getGoodsNumFromBag(kMaterial), gamepeer::bagCount(after.record["bag"], kMaterial));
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
