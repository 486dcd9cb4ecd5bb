// The mining road: the shipped client logs in as the wanderer against both loopback peers,
// digs a run of ten moves on the board, cancels the restart and stands in the city again with
// the hub's buttons back and the copper and ores the server counted.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/ClientProgram.h"
#include "core/GlobalData.h"
#include "core/host/GameSession.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Label.h"
#include "host/engine/Scene.h"
#include "hub/HubLayoutRules.h"
#include "hub/MainUILayer.h"
#include "mining/MineLayer.h"
#include "peers/game/GameArea.h"
#include "peers/game/GamePeer.h"
#include "peers/game/GamePeerData.h"
#include "testkit/EngineKit.h"
#include "testkit/RoadKit.h"

namespace vek {
namespace {

// The first board a fresh peer draws for the wanderer: what the road's run is dug from.
Value firstBoard() {
    GamePeer peer(peertest::gamePeerData(), "salt");
    peer.handle(1, R"({"cmd": 9001, "id": 1, "plat_name": "qk_wanderer", "ticket": "t", "s_id": 1})");
    Value reply;
    EXPECT_TRUE(Value::parse(peer.handle(1, R"({"cmd": 413, "id": 2})").back(), reply));
    return Value(reply["goods"]);
}

TEST(MiningRoadEndToEnd, TheWandererDigsARunAndTheCityShowsWhatTheServerCounted) {
    const Value board = firstBoard();
    ASSERT_EQ(board.size(), 10u);

    std::ostringstream out;
    const ClientOptions options = testkit::roadOptions("mining_road.json", 240);
    ClientProgram program(options, out);
    ASSERT_TRUE(program.start()) << out.str();
    const std::optional<gamepeer::Role> before = program.gamePeer()->role("qk_wanderer", 1);
    ASSERT_TRUE(before);
    ASSERT_TRUE(testkit::playToEnd(program, out));

    // Ten moves, each reported, one board, the closing sync and the leave's, nothing refused.
    int steps = 0;
    int syncs = 0;
    int boards = 0;
    for (const GameSession::Exchange& exchange : rt().get<GameSession>().traffic()) {
        steps += exchange.cmd == MineLayer::STEP_CMD;
        boards += exchange.cmd == MineLayer::MINE_CMD;
        if (exchange.cmd == MineLayer::SYNC_CMD) {
            ++syncs;
            EXPECT_TRUE(exchange.answered);
            EXPECT_EQ(exchange.result, 0);
        }
    }
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(boards, 1);
    EXPECT_EQ(syncs, 2);
    EXPECT_EQ(program.gamePeer()->counts().refused, 0);

    // The server closed the run at the cells the client dug: at least cell 1 and a neighbour,
    // and fewer than ten, the road going back onto cell 1 once.
    const gamepeer::Role after = *program.gamePeer()->role("qk_wanderer", 1);
    const ValueRef run = after.state["world"]["mine"];
    EXPECT_TRUE(run["goods"].isNull());
    const int dug = run["step"].asInt(-1);
    EXPECT_GE(dug, 2);
    EXPECT_LE(dug, 9);
    const long long copper = before->record["gBase"]["money"].asInt64() + peertest::countInFirst(board, static_cast<size_t>(dug), 2002);
    EXPECT_EQ(after.record["gBase"]["money"].asInt64(), copper);
    for (int ore : {2022, 2023, 2024}) {
        EXPECT_EQ(gamepeer::bagCount(after.record["bag"], ore), gamepeer::bagCount(before->record["bag"], ore) + peertest::countInFirst(board, static_cast<size_t>(dug), ore)) << ore;
    }

    // The client holds what the server holds, and the hub shows it with its buttons back.
    const PlayerData& player = shareVekMgr().getPlayerData();
    EXPECT_EQ(player.gBase["money"].asInt64(), copper);
    for (int ore : {2022, 2023, 2024}) EXPECT_EQ(player.getGoodsNumFromBag(ore), gamepeer::bagCount(after.record["bag"], ore)) << ore;
    EXPECT_EQ(GlobalData::getInstance().getMineNum(), 2);
    const Ref<Scene> scene = rt().get<Director>().getRunningScene();
    EXPECT_EQ(scene->getName(), "city");
    EXPECT_FALSE(testkit::EngineKit::findFirst<MineLayer>(scene));
    const Ref<MainUILayer> hub = testkit::EngineKit::findFirst<MainUILayer>(scene);
    ASSERT_TRUE(hub);
    ASSERT_TRUE(hub->getNode("allBtnNd"));
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), kButtonsShown);
    ASSERT_TRUE(hub->getNode("moneyNd"));
    const Ref<Label> shown = testkit::EngineKit::findFirst<Label>(hub->getNode("moneyNd"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->getString(), std::to_string(copper));
    EXPECT_GT(copper, before->record["gBase"]["money"].asInt64());
}

}  // namespace
}  // namespace vek
