// The return road of a fight with the real hub: the city the host rebuilds carries a new hub
// before the screen of the return code opens, so the hub's buttons are hidden for it.

#include <gtest/gtest.h>

#include "app/SceneHost.h"
#include "core/EntryPoints.h"
#include "core/host/CityScene.h"
#include "host/engine/Scene.h"
#include "hub/HubWorld.h"

namespace vek {
namespace {

TEST(ReturnRoadHub, TheRebuiltCityHasItsHubWithTheButtonsHiddenForTheReopenedScreen) {
    hubtest::HubWorld world(1040, 1, 30);
    registerEntryPoints();
    rt().get<SceneHost>().install();
    std::vector<Args> arena;
    registerOpener(entryopen::ArenaMainLayer, [&arena](const Args& a) { arena.push_back(a); });

    const Ref<MainUILayer> before = world.enterCity();
    ASSERT_TRUE(before);
    world.kit().director().replaceScene(Scene::create());  // the fight scene: the old hub leaves
    ASSERT_FALSE(mainInstance());

    CityScene::returnSceneWihtType(10);
    const Ref<MainUILayer> hub = mainInstance();
    ASSERT_TRUE(hub) << "the city came back without its hub";
    EXPECT_NE(hub, before);
    EXPECT_EQ(hub->getParent(), world.kit().scene().get());
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), (Point{0, -640})) << "hideAllBtn reached the new hub";
    ASSERT_EQ(arena.size(), 1u);
    EXPECT_EQ(arena[0].integer(1), 15);

    world.kit().step(0.1);  // the host's next frame keeps the hub it finds
    EXPECT_EQ(mainInstance(), hub);
    EXPECT_EQ(testkit::EngineKit::findAll<MainUILayer>(world.kit().scene()).size(), 1u);
}

}  // namespace
}  // namespace vek
