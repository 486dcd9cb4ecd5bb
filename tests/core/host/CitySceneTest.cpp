/*
 * Enters the city in its two ways, as a first entry and as a return with a code, and checks what
 * the director runs and what CityScene records. The scene on the director is new at each entry,
 * while the counts, codes and levels sit in one CityScene object per runtime. Openers registered
 * by the tests stand in for the screens, so the order of calls can be seen.
 */
#include "core/host/CityScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "testkit/EngineKit.h"

namespace vek {
namespace {

TEST(CityScene, FirstEntryPutsANewCityOnTheDirectorAndIsCounted) {
    testkit::EngineKit kit;
    const Ref<Scene> before = kit.scene();
    CityScene::firstToScene();
    const Ref<Scene> first = kit.scene();
    ASSERT_TRUE(first);
    EXPECT_NE(first, before);
    EXPECT_EQ(first->getName(), "city");
    EXPECT_EQ(first->getChildrenCount(), 0u);

    CityScene::firstToScene();
    EXPECT_NE(kit.scene(), first) << "every entry builds a fresh city";
    EXPECT_EQ(CityScene::getCityScene().firstEntries(), 2);
    EXPECT_TRUE(CityScene::getCityScene().returnCodes().empty()) << "a first entry is no return";
}

TEST(CityScene, EveryRoadSeesTheOneStateOfTheRuntime) {
    testkit::EngineKit kit;
    std::vector<int> reopened;
    // The code given to returnSceneWihtType reaches the opener as argument 1.
    registerOpener("addUIType", [&reopened](const Args& args) { reopened.push_back(args.integer(1)); });

    CityScene::firstToScene();
    CityScene::returnSceneWihtType(1005);
    CityScene& city = kit.runtime().get<CityScene>();
    // Comparing addresses shows that the runtime's object and the one from getCityScene are the
    // same, not just equal.
    EXPECT_EQ(&city, &corehost::CityScene::getCityScene());
    EXPECT_EQ(city.firstEntries(), 1);
    EXPECT_EQ(city.returnCodes(), std::vector<int>{1005});
    EXPECT_EQ(reopened, std::vector<int>{1005});

    // Each update call adds one to its own counter, so one updatePlayer and two updatePlayerLev
    // calls read as 1 and 2.
    city.setPlayerLev(13);
    city.updatePlayer();
    city.updatePlayerLev();
    city.updatePlayerLev();
    EXPECT_EQ(CityScene::getCityScene().shownLevel(), 13);
    EXPECT_EQ(CityScene::getCityScene().playerUpdates(), 1);
    EXPECT_EQ(CityScene::getCityScene().levelUpdates(), 2);
}

TEST(CityScene, AReturnFromAFightBuildsTheCityAndItsHubBeforeTheScreenReopens) {
    testkit::EngineKit kit;
    const Ref<Scene> fight = kit.scene();
    std::vector<std::string> calls;
    std::vector<std::string> runningWhenCalled;
    auto record = [&](const char* name) {
        // The name is captured by value because the parameter is gone when the opener runs; the
        // two vectors are captured by reference and must outlive the calls.
        registerOpener(name, [&calls, &runningWhenCalled, name](const Args&) {
            calls.push_back(name);
            runningWhenCalled.push_back(rt().get<Director>().getRunningScene()->getName());
        });
    };
    record("getMainUI");
    record("addUIType");

    CityScene::returnSceneWihtType(12);
    EXPECT_NE(kit.scene(), fight);
    EXPECT_EQ(kit.scene()->getName(), "city") << "the host's frame builds hubs only on a city";
    EXPECT_EQ(calls, (std::vector<std::string>{"getMainUI", "addUIType"}));
    EXPECT_EQ(runningWhenCalled, (std::vector<std::string>{"city", "city"}));
}

TEST(CityScene, AFreshRuntimeStartsWithNothingRecorded) {
    {
        // The block destroys this kit before the next one is built, so the zeros below come from a
        // new runtime.
        testkit::EngineKit kit;
        CityScene::firstToScene();
        CityScene::getCityScene().setPlayerLev(40);
    }
    testkit::EngineKit kit;
    const CityScene& city = CityScene::getCityScene();
    EXPECT_EQ(city.firstEntries(), 0);
    EXPECT_EQ(city.shownLevel(), 0);
    EXPECT_EQ(city.getSceneId(), 0);
}

}  // namespace
}  // namespace vek
