// The obtain road: the shipped client logs the wanderer in against both peers on loopback,
// opens the bag, selects its material and opens the where-to-obtain list, is refused a locked
// stage and chooses the reached stage of its current city: the bag window goes, the hub shows
// its buttons and the trace to that stage is handed to the host.

#include <gtest/gtest.h>

#include <sstream>

#include "app/ClientProgram.h"
#include "core/host/TaskTrace.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "hub/MainUILayer.h"
#include "package/FindLayer.h"
#include "peers/game/GamePeer.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

TEST(ObtainRoadEndToEnd, TheWandererFollowsItsMaterialToAReachedStage) {
    const ClientOptions options = testkit::roadOptions("obtain_road.json");
    std::ostringstream out;
    ClientProgram program(options, out);
    ASSERT_TRUE(program.start()) << out.str();
    ASSERT_TRUE(testkit::playToEnd(program, out));
    EXPECT_EQ(program.gamePeer()->counts().refused, 0);

    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    ASSERT_TRUE(scene);
    EXPECT_FALSE(scene->getChildByTag(400));
    EXPECT_FALSE(testkit::EngineKit::findFirst<FindLayer>(scene));
    Ref<MainUILayer> hub = std::dynamic_pointer_cast<MainUILayer>(scene->getChildByTag(10));
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), (Point{0, 0}));

    const TaskTrace& trace = TaskTrace::getInstance();
    EXPECT_TRUE(trace.isTraceGoods);
    EXPECT_EQ(trace.target(), (TraceTarget{TraceTarget::Kind::Fuben, 10100, 0, 0}));
    EXPECT_EQ(trace.requests(), 1);
}

}  // namespace
}  // namespace vek
