/*
 * Checks how a fight scene hands over to the city and how long it keeps its story handler. The
 * return depends on whether the scene is the one the director runs, but the request is counted
 * either way.
 */
#include "core/host/FightScene.h"

#include <gtest/gtest.h>

#include "testkit/EngineKit.h"

namespace vek {
namespace {

TEST(FightScene, ReturnsToTheCityOnlyWhileItRuns) {
    testkit::EngineKit kit;
    const Ref<FightScene> fight = FightScene::create(false, 7);
    EXPECT_FALSE(fight->isDay());
    EXPECT_EQ(fight->getMapId(), 7);

    const Ref<Scene> running = kit.scene();
    fight->returnCityScene();
    EXPECT_EQ(kit.scene(), running) << "a fight scene that is not running leaves the director alone";
    EXPECT_EQ(fight->cityReturns(), 1);

    kit.director().replaceScene(fight);
    fight->returnCityScene();
    // The test's reference keeps the replaced scene alive, so its count can still be read.
    ASSERT_NE(kit.scene(), fight);
    EXPECT_EQ(kit.scene()->getName(), "city");
    EXPECT_EQ(fight->cityReturns(), 2);
}

TEST(FightScene, TheStoryCallReachesTheHandlerUntilTheSceneIsCleanedUp) {
    testkit::EngineKit kit;
    const Ref<FightScene> fight = FightScene::create(true, 1);
    fight->storyCallBack();  // no handler yet: nothing happens

    int calls = 0;
    fight->setStoryCallBack(Callback([&calls](const Args&) { ++calls; }));
    fight->storyCallBack();
    EXPECT_EQ(calls, 1);

    // Cleanup drops the handler, so the next story call leaves the count at 1.
    fight->cleanup();
    fight->storyCallBack();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace vek
