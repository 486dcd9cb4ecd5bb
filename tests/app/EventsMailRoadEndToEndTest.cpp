// The events and mail road as the shipped client plays it against the loopback peers: the
// greeting of the events hub closed at login, a gift code redeemed at the game-tools peer from
// the hub's gift-code card, then the gift mail collected (its attachments reach the player's
// data, a new mail arrives at the top) and deleted, the list one mail shorter.

#include <gtest/gtest.h>

#include <sstream>

#include "app/ClientProgram.h"
#include "celebrate/KaiFuMainLayer.h"
#include "celebrate/KaiFuNumberInfo.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "mail/MailMainLayer.h"
#include "peers/game/GamePeer.h"
#include "peers/gametools/GameToolsPeer.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

TEST(EventsMailRoadEndToEnd, AGiftCodeIsRedeemedAndTheGiftMailCollectedAndDeleted) {
    std::ostringstream out;
    ClientProgram program(testkit::roadOptions("events_mail_road.json"), out);
    ASSERT_TRUE(program.start()) << out.str();
    ASSERT_TRUE(testkit::playToEnd(program, out));
    EXPECT_EQ(program.gamePeer()->counts().refused, 0);
    // The greeting stood and was closed by the login road's last step.
    EXPECT_NE(out.str().find("press onExit on KaiFuMainLayer when KaiFuMainLayer  ok"), std::string::npos) << out.str();
    EXPECT_EQ(program.gameToolsPeer()->redeemed(), (std::vector<std::string>{"XINSHOU2026"}));

    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    EXPECT_FALSE(scene->getChildByTag(KaiFuMainLayer::kRootTag));
    Ref<MailMainLayer> window;
    for (const Ref<Node>& child : scene->getChildren()) {
        if (auto found = std::dynamic_pointer_cast<MailMainLayer>(child)) window = found;
        EXPECT_FALSE(std::dynamic_pointer_cast<KaiFuNumberInfo>(child));
    }
    ASSERT_TRUE(window);
    // Two mails listed, the new one slid in above the gift mail, the gift mail deleted.
    ASSERT_EQ(window->mailCount(), 2u);
    EXPECT_EQ(window->mailAt(1)->Title, "江湖告示");
    EXPECT_EQ(window->mailAt(2)->Title, "欢迎来到江湖");
    EXPECT_EQ(window->rowsMade(), 2u);
    EXPECT_EQ(window->selected(), 0);

    const PlayerData& player = shareVekMgr().getPlayerData();
    EXPECT_EQ(player.gBase["money"].asInt64(), 128000 + 5000);
    EXPECT_EQ(player.getGoodsNumFromBag(6001), 25 + 10);
    EXPECT_EQ(player.getGoodsNumFromBag(2009), 15 + 5);
}

}  // namespace
}  // namespace vek
