// The faction challenge road: the shipped client logs in as the leader of the level-2 sample
// faction against both peers on loopback, offers incense in the activities tab, challenges the
// second rival through the fight preparation, watches two server-run fights in one fight scene
// with the result dialog between them, stops, lands in the city with a new faction window and
// reads the faction's log.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/ClientProgram.h"
#include "core/GlobalData.h"
#include "faction/FactionEventLayer.h"
#include "faction/FactionMainLayer.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "peers/game/GamePeer.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

TEST(FactionChallengeRoadEndToEnd, TwoServerRunFightsInOneSceneLeadBackToTheFactionWindow) {
    std::ostringstream out;
    ClientProgram program(testkit::roadOptions("faction_challenge_road.json", 600), out);
    ASSERT_TRUE(program.start()) << out.str();
    ASSERT_TRUE(testkit::playToEnd(program, out));
    EXPECT_EQ(program.gamePeer()->counts().refused, 0) << out.str();
    EXPECT_EQ(program.gamePeer()->counts().fightsStreamed, 2);
    EXPECT_EQ(GlobalData::getInstance().getBaiShanMenCount(), 0);

    // The run is over on the server too.
    const std::optional<gamepeer::Role> role = program.gamePeer()->role("qk_wanderer", 1);
    ASSERT_TRUE(role);
    EXPECT_FALSE(role->state["social"].has("challenge"));
    EXPECT_EQ(role->state["social"]["offerings"].asInt(), 1);

    // A new faction window, reopened by the return road at z-order 15, home tab first.
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    const auto shell = std::dynamic_pointer_cast<FactionMainLayer>(scene->getChildByTag(FactionMainLayer::kRootTag));
    ASSERT_TRUE(shell);
    EXPECT_EQ(shell->getZOrder(), 15);
    EXPECT_TRUE(shell->page(1));
    EXPECT_FALSE(shell->page(3)) << "the activities tab of the old window went with the city";
    EXPECT_EQ(shell->currentTab(), 4);

    // The log, newest first: the challenge, then the incense, then the sample entries.
    const auto events = std::dynamic_pointer_cast<FactionEventLayer>(shell->page(4));
    ASSERT_TRUE(events);
    std::vector<std::string> texts;
    for (const FactionEventLayer::Entry& entry : events->entries()) texts.push_back(entry.text->getString());
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "逍遥子拜山门挑战青城派");
    EXPECT_EQ(texts[1], "逍遥子进香，帮派声望+30");
    EXPECT_EQ(texts[3], "萧远山升为副帮主");
}

}  // namespace
}  // namespace vek
