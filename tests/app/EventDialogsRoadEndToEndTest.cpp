// The event dialogs road as the shipped client plays it against the loopback peers: a
// single-recharge row claimed from the events hub and its recharge button closing the hub for
// the recharge window; then the hub's first-recharge button opens its window on the earned tier 1, whose claim closes the window
// with the server's text, brings the tier's goods and pushes the claimed state.

#include <gtest/gtest.h>

#include <sstream>

#include "app/ClientProgram.h"
#include "celebrate/KaiFuMainLayer.h"
#include "celebrate/OperationsDialogs.h"
#include "chong/ChongWindow.h"
#include "core/GlobalData.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "huodong/FirstRechargeWin.h"
#include "peers/game/GamePeer.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

TEST(EventDialogsRoadEndToEnd, ASingleRechargeRowAndTheFirstRechargeTierAreClaimed) {
    std::ostringstream out;
    ClientProgram program(testkit::roadOptions("event_dialogs_road.json"), out);
    ASSERT_TRUE(program.start()) << out.str();
    ASSERT_TRUE(testkit::playToEnd(program, out));
    EXPECT_EQ(program.gamePeer()->counts().refused, 0);

    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    EXPECT_FALSE(testkit::EngineKit::findFirst<FirstRechargeWin>(scene));
    EXPECT_FALSE(scene->getChildByTag(KaiFuMainLayer::kRootTag));
    EXPECT_FALSE(testkit::EngineKit::findFirst<SingleRechargeLayer>(scene));
    EXPECT_FALSE(testkit::EngineKit::findFirst<ChongWindow>(scene));
    const GlobalData& cache = GlobalData::getInstance();
    EXPECT_EQ(cache.getFirstChargeState(0), 2);
    EXPECT_EQ(cache.getFirstChargeState(1), 0);
    const PlayerData& player = shareVekMgr().getPlayerData();
    EXPECT_EQ(player.getGoodsNumFromBag(5001), 16 + 5);
    EXPECT_EQ(player.getGoodsNumFromBag(2009), 15 + 5);
}

}  // namespace
}  // namespace vek
