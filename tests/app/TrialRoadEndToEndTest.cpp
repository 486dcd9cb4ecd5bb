// The trial road: the shipped client logs in as the wanderer against both peers on loopback,
// reaches the trial by the return road of a trial fight, beats the first bronze man through the
// trial's fight preparation, comes back through the trial result to a new trial screen that
// asks for the run again, and opens the first box.

#include <gtest/gtest.h>

#include <sstream>

#include "app/ClientProgram.h"
#include "bronzeMan/BronzeMainLayer.h"
#include "core/GlobalData.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "peers/game/GamePeer.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

TEST(TrialRoadEndToEnd, TheWandererBeatsTheFirstBronzeManAndOpensItsBox) {
    std::ostringstream out;
    ClientProgram program(testkit::roadOptions("trial_road.json", 400), out);
    ASSERT_TRUE(program.start()) << out.str();
    ASSERT_TRUE(testkit::playToEnd(program, out));
    EXPECT_EQ(program.gamePeer()->counts().refused, 0) << out.str();
    EXPECT_EQ(program.gamePeer()->counts().fightsStreamed, 1);

    // The peer's run: one stage cleared, its box opened, the health and the scheme's uses spent.
    const std::optional<gamepeer::Role> role = program.gamePeer()->role("qk_wanderer", 1);
    ASSERT_TRUE(role);
    const ValueRef run = role->state["competitive"]["trial"];
    EXPECT_EQ(run["round"].asInt(), 1);
    EXPECT_TRUE(run["opened"][0].asBool());
    EXPECT_EQ(run["hp"].asInt(), 2400 - 60);
    EXPECT_EQ(run["surplus"]["302"].asInt(), 4);
    EXPECT_EQ(run["surplus"]["301"].asInt(), 5);

    // Back on a new trial screen: the run as asked again, the first box opened and the arrow
    // over the second enemy; the client's cache holds the state the preparation reads.
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    const auto trial = testkit::EngineKit::findFirst<BronzeMainLayer>(scene);
    ASSERT_TRUE(trial);
    ASSERT_TRUE(trial->getState());
    EXPECT_EQ(trial->getState()->round, 1);
    EXPECT_EQ(trial->getState()->enemys.size(), 2u);
    EXPECT_EQ(trial->getState()->box[0].opened, 1);
    const Ref<BronzeListLayer> strip = trial->getList();
    ASSERT_TRUE(strip);
    EXPECT_DOUBLE_EQ(strip->getArrow()->getPosition().x, strip->enemyButton(2)->getPosition().x);
    EXPECT_FALSE(strip->giftButton(1)->isEnabled());
    const ValueRef cached = GlobalData::getInstance().getBroneData();
    EXPECT_EQ(cached["surplus"]["302"].asInt(), 4);
    EXPECT_EQ(cached["box"][0]["r"].asInt(), 1);
}

}  // namespace
}  // namespace vek
