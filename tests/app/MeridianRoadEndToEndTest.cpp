// The meridian road: the shipped client logs in as the wanderer against both loopback peers,
// opens the meridian window from the hub (on the realm tab, since a realm can be raised),
// raises a realm and then the current meridian, closes it, activates the next inner-method
// stage and closes that screen, and stands in the city with the hub's buttons back and every
// change held alike by the server and the client.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/ClientProgram.h"
#include "core/GlobalData.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "hub/HubLayoutRules.h"
#include "hub/MainUILayer.h"
#include "meridian/JmLayer.h"
#include "meridian/JmWindow.h"
#include "meridian/MeridianShared.h"
#include "peers/game/GameArea.h"
#include "peers/game/GamePeer.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"
#include "xinfa/XinfaItem.h"
#include "xinfa/XinfaMainLayer.h"

namespace vek {
namespace {

constexpr int kRealmGoods = 6100;

TEST(MeridianRoadEndToEnd, TheWandererRaisesARealmAndAMeridianAndActivatesAStage) {
    std::ostringstream out;
    ClientProgram program(testkit::roadOptions("meridian_road.json"), out);
    ASSERT_TRUE(program.start()) << out.str();
    const std::optional<gamepeer::Role> before = program.gamePeer()->role("qk_wanderer", 1);
    ASSERT_TRUE(before);

    // What the screens showed on the way: meridian 1's level rising, the stone of stage 4 marked
    // as the next one after the activation.
    bool levelRose = false;
    bool nextStoneMarked = false;
    while (program.frame()) {
        if (Ref<JmWindow> window = openJmWindow()) {
            if (auto tab = std::dynamic_pointer_cast<JmLayer>(window->tab())) {
                levelRose = levelRose || nodeText(tab->button(1)->getChildByTag(1)) == "Lv3";
            }
        }
        const Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (Ref<XinfaMainLayer> screen = testkit::EngineKit::findFirst<XinfaMainLayer>(scene); screen && screen->level() == 3) {
            nextStoneMarked = nextStoneMarked || (screen->stone(4) && screen->stone(4)->hasEffect());
        }
    }
    ASSERT_EQ(program.driver()->status(), ScriptDriver::Status::Passed) << out.str();
    EXPECT_TRUE(levelRose);
    EXPECT_TRUE(nextStoneMarked);
    EXPECT_EQ(program.gamePeer()->counts().refused, 0);

    // The server: realm 0 up one for three goods, meridian 1 up one for a point and 180 true
    // qi, stage 3 active for 900 martial soul.
    const gamepeer::Role after = *program.gamePeer()->role("qk_wanderer", 1);
    EXPECT_EQ(after.record["gRole"]["jingjie"][0].asInt(), before->record["gRole"]["jingjie"][0].asInt() + 1);
    EXPECT_EQ(after.record["gRole"]["mai"][1].asInt(), before->record["gRole"]["mai"][1].asInt() + 1);
    EXPECT_EQ(gamepeer::bagCount(after.record["bag"], kRealmGoods), gamepeer::bagCount(before->record["bag"], kRealmGoods) - 3);
    EXPECT_EQ(after.base2["qi"].asInt(), before->base2["qi"].asInt() - 180);
    EXPECT_EQ(after.base2["xiulian"].asInt(), before->base2["xiulian"].asInt() - 1);
    EXPECT_EQ(after.record["xinfaLev"].asInt(), before->record["xinfaLev"].asInt() + 1);
    EXPECT_EQ(after.base2["huen"].asInt(), before->base2["huen"].asInt() - 900);

    // The client holds the same.
    const PlayerData& player = shareVekMgr().getPlayerData();
    EXPECT_EQ(player.gRole["jingjie"], after.record["gRole"]["jingjie"]);
    EXPECT_EQ(player.gRole["mai"], after.record["gRole"]["mai"]);
    EXPECT_EQ(player.getGoodsNumFromBag(kRealmGoods), gamepeer::bagCount(after.record["bag"], kRealmGoods));
    EXPECT_EQ(shareVekMgr().getPlayerXinfaLev(), after.record["xinfaLev"].asInt());
    const Base2Data& base2 = GlobalData::getInstance().getBase2Data();
    EXPECT_EQ(base2.qi, after.base2["qi"].asInt());
    EXPECT_EQ(base2.huen, after.base2["huen"].asInt());

    // Back in the city: neither window, the hub's buttons shown.
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    EXPECT_EQ(scene->getName(), "city");
    EXPECT_FALSE(openJmWindow());
    EXPECT_FALSE(testkit::EngineKit::findFirst<JmWindow>(scene));
    EXPECT_FALSE(testkit::EngineKit::findFirst<XinfaMainLayer>(scene));
    const Ref<MainUILayer> hub = testkit::EngineKit::findFirst<MainUILayer>(scene);
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), kButtonsShown);
}

}  // namespace
}  // namespace vek
