// The arena road: the shipped client logs in as the wanderer against both peers on loopback,
// reaches the arena by the return road of an arena fight, challenges an opponent through the
// attack editor, watches the fight scene play the server's records, comes back through the
// arena result to a new arena screen with the new-best-rank pop-up, and opens the records and
// the top list.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/ClientProgram.h"
#include "arena/ArenaMainLayer.h"
#include "arena/ArenaTopList.h"
#include "arena/FightRecord.h"
#include "core/GlobalData.h"
#include "core/host/UtilTools.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "peers/game/GamePeer.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

std::string text(const LayoutScreen& screen, const char* member) {
    auto label = screen.getNodeAs<Label>(member);
    return label ? label->getString() : "<none>";
}

TEST(ArenaRoadEndToEnd, TheWandererWinsAChallengeAndComesBackToTheArenaWithItsNewBestRank) {
    std::ostringstream out;
    const ClientOptions options = testkit::roadOptions("arena_road.json", 400);
    ClientProgram program(options, out);
    ASSERT_TRUE(program.start()) << out.str();
    ASSERT_TRUE(testkit::playToEnd(program, out));
    EXPECT_EQ(program.gamePeer()->counts().refused, 0) << out.str();
    EXPECT_EQ(program.gamePeer()->counts().fightsStreamed, 1);

    // The challenged opponent (the topmost cell, rank 31) and the wanderer swapped ranks.
    const std::optional<gamepeer::Role> role = program.gamePeer()->role("qk_wanderer", 1);
    ASSERT_TRUE(role);
    EXPECT_EQ(role->state["competitive"]["rank"].asInt(), 31);
    EXPECT_EQ(role->state["competitive"]["count"].asInt(), 4);

    // Back on a new arena screen that fetched everything again and showed the pop-up once.
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    const auto arena = testkit::EngineKit::findFirst<ArenaMainLayer>(scene);
    ASSERT_TRUE(arena);
    EXPECT_TRUE(GlobalData::getInstance().getArenaFightResult().isNull());
    EXPECT_EQ(arena->getRankLabel()->getString(), "31");
    EXPECT_EQ(arena->getCount(), 4);
    EXPECT_EQ(arena->getTurnRole(), TurnRole::ClearCd);
    ASSERT_TRUE(arena->getClock());

    // The records lead with the fight just won; the top list shows names as received.
    ASSERT_TRUE(arena->getRecordDialog());
    ASSERT_FALSE(arena->getRecordDialog()->rows().empty());
    const ArenaRecordCell& newest = *arena->getRecordDialog()->rows()[0];
    EXPECT_EQ(text(newest, "name"), "林平之");
    EXPECT_EQ(text(newest, "number"), "11");
    EXPECT_EQ(text(newest, "time"), "0分钟前");
    ASSERT_TRUE(arena->getTopDialog());
    const std::vector<std::string> top = testkit::EngineKit::texts(arena->getTopDialog());
    EXPECT_NE(std::find(top.begin(), top.end(), "逍遥子.s1"), top.end());
    EXPECT_NE(std::find(top.begin(), top.end(), "独孤求败.s1"), top.end());
}

}  // namespace
}  // namespace vek
