// The quest road: the shipped client logs in as the wanderer against both loopback peers,
// reads the quest window, accepts the main quest in its giving NPC's dialogue and hands it in
// at its receiving NPC; the server adds the record's rewards and moves the role to the next
// quest, which the tracker on the hub shows.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/ClientProgram.h"
#include "core/host/GameSession.h"
#include "core/host/TaskTrace.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "hub/MainUILayer.h"
#include "peers/game/GameArea.h"
#include "peers/game/GamePeer.h"
#include "task/NpcDialog.h"
#include "task/TaskLayer.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

TEST(QuestRoadEndToEnd, TheWandererAcceptsAndHandsInTheQuestAndTheTrackerShowsTheNext) {
    std::ostringstream out;
    ClientProgram program(testkit::roadOptions("quest_road.json", 240), out);
    ASSERT_TRUE(program.start()) << out.str();
    const std::optional<gamepeer::Role> before = program.gamePeer()->role("qk_wanderer", 1);
    ASSERT_TRUE(before);
    ASSERT_TRUE(testkit::playToEnd(program, out));

    // One accept and one hand-in, each answered with success.
    int accepts = 0;
    int handIns = 0;
    for (const GameSession::Exchange& exchange : rt().get<GameSession>().traffic()) {
        if (exchange.cmd != NpcDialog::GET_CMD && exchange.cmd != NpcDialog::COMPLETE_CMD) continue;
        (exchange.cmd == NpcDialog::GET_CMD ? accepts : handIns) += 1;
        EXPECT_TRUE(exchange.answered);
        EXPECT_EQ(exchange.result, 0);
    }
    EXPECT_EQ(accepts, 1);
    EXPECT_EQ(handIns, 1);
    EXPECT_EQ(TaskTrace::getInstance().requests(), 2) << "both NPCs were reached from the tracker";
    EXPECT_EQ(program.gamePeer()->counts().refused, 0);

    // The server added the record's gold, copper and goods and moved on to the next quest.
    const gamepeer::Role after = *program.gamePeer()->role("qk_wanderer", 1);
    const ValueRef was = before->record["gBase"];
    EXPECT_EQ(after.record["gBase"]["gold"].asInt(), was["gold"].asInt() + 20);
    EXPECT_EQ(after.record["gBase"]["money"].asInt(), was["money"].asInt() + 500);
    EXPECT_EQ(gamepeer::bagCount(after.record["bag"], 6001), gamepeer::bagCount(before->record["bag"], 6001) + 1);
    EXPECT_EQ(gamepeer::bagCount(after.record["bag"], 5001), gamepeer::bagCount(before->record["bag"], 5001) + 2);
    EXPECT_EQ(after.record["gBase"]["task"].asInt(), 1032);
    EXPECT_EQ(after.record["gBase"]["taskState"].asInt(), 0);

    // The client holds the same, the dialogue is gone and the hub's tracker shows the next quest.
    const PlayerData& player = shareVekMgr().getPlayerData();
    EXPECT_EQ(player.gBase, after.record["gBase"]);
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    EXPECT_FALSE(testkit::EngineKit::findFirst<NpcDialog>(scene));
    const Ref<MainUILayer> hub = testkit::EngineKit::findFirst<MainUILayer>(scene);
    ASSERT_TRUE(hub);
    const Ref<TaskLayer> tracker = getTaskUI();
    ASSERT_TRUE(tracker && tracker->title);
    EXPECT_EQ(tracker->getParent(), hub.get());
    EXPECT_EQ(tracker->title->getString(), "江湖路4 (未领取)");
}

}  // namespace
}  // namespace vek
