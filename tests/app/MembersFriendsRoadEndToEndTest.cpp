// The members-and-friends road: the shipped client logs in as the wanderer, the leader of the
// sample faction, against the peers on loopback; promotes a member, accepts a join request,
// then in the friends window gives and collects stamina, looks at a friend's card and ends
// another friendship.

#include <gtest/gtest.h>

#include <sstream>

#include "app/ClientProgram.h"
#include "core/GlobalData.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "faction/FactionLabels.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "hub/MainUILayer.h"
#include "hub/host/ScrollNumTTF.h"
#include "letter/FriendLetterLayer.h"
#include "letter/LetterLayer.h"
#include "peers/game/GamePeer.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

TEST(MembersFriendsRoadEndToEnd, TheWandererRunsHisFactionsPeopleAndHisFriends) {
    std::ostringstream out;
    ClientProgram program(testkit::roadOptions("members_friends_road.json"), out);
    ASSERT_TRUE(program.start()) << out.str();
    long long energyAtStart = -1;
    while (program.frame()) {
        // The energy as the city first shows it (looked up, never made: getMainUI would build one).
        const Ref<Scene> running = rt().get<Director>().getRunningScene();
        if (energyAtStart < 0 && running && testkit::EngineKit::findFirst<MainUILayer>(running)) {
            energyAtStart = shareVekMgr().getPlayerData().gBase["energy"].asInt64(0);
        }
    }
    ASSERT_EQ(program.driver()->status(), ScriptDriver::Status::Passed) << out.str();
    EXPECT_EQ(program.gamePeer()->counts().refused, 0);

    // The stamina collected reached the player and the hub's energy counter.
    const long long energy = shareVekMgr().getPlayerData().gBase["energy"].asInt64(0);
    EXPECT_EQ(energy, energyAtStart + 5);
    const Ref<MainUILayer> hub = testkit::EngineKit::findFirst<MainUILayer>(rt().get<Director>().getRunningScene());
    ASSERT_TRUE(hub);
    // The counter rolls up to the new value.
    const auto counter = std::dynamic_pointer_cast<hubhost::ScrollNumTTF>(hub->getNode("heartNd")->getChildByTag(1));
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->getTarget() != 0 ? counter->getTarget() : std::atoll(counter->getString().c_str()), energy);

    // The friends window stands with two friends, the pushed names agreeing.
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    const auto window = std::dynamic_pointer_cast<LetterLayer>(scene->getChildByTag(LetterLayer::kRootTag));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getZOrder(), 11);
    const Ref<FriendLetterLayer> friends = window->friendPage();
    ASSERT_TRUE(friends);
    ASSERT_EQ(friends->records().size(), 2u);
    EXPECT_EQ(UtilTools::GB2312ToUTF8(friends->records()[0].name), "段正淳.s1");
    EXPECT_EQ(friends->records()[0].energy, 0);
    EXPECT_TRUE(friends->records()[0].gift);
    EXPECT_EQ(GlobalData::getInstance().getPushed("g.friendNames").size(), 2u);
    EXPECT_TRUE(friends->holdsCard(UtilTools::UTF8ToGB2312("段正淳.s1")));
}

}  // namespace
}  // namespace vek
