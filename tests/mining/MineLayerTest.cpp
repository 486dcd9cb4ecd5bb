/*
 * Plays the mining screen from opening to closing, with real taps, stepped time and hand-written
 * server replies. In these exchanges 413 asks for a board, 414 reports a move, 410 reports the end
 * of a run or an exit, 412 asks the price of another run, 411 buys it and 415 digs a whole run at
 * once. The number of runs arrives by push and must be there before the screen opens, since it
 * decides between asking for a board and asking a price. A reply answers the last request of its
 * command, so each test has to trigger the request first. The fixture keeps the requests and the
 * hub calls, and the tests clear them when a later count must start from zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "core/host/StrokeLabel.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/DeviceClock.h"
#include "host/engine/Label.h"
#include "host/ui/Dialog2.h"
#include "mining/MineLayer.h"
#include "mining/MineOnekeyLayer.h"
#include "mining/MiningModule.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::json;

// Called from the initializer of net, so the settings are in place before SetUp runs.
Settings boardSettings() {
    Settings settings = testkit::NetKit::scriptedSettings();
    settings.stringTableFile.clear();  // the shipped string table
    return settings;
}

// The board opened as the daily helper opens it, against a scripted game connection. The
// hub's two entry points the board calls are recorded.
class MineWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // Holds the device time still, so nothing that reads it can differ between runs.
        kit.runtime().get<DeviceClock>().setFixed(1766780000);
        for (const char* name : {"MainUILayer.showAllBtn", "MainUILayer.onRecharge"}) {
            std::string opener = name;
            // The name is captured by value because the loop variable is gone by the time the
            // opener is called. The recorder also holds this, so it may only be called while the
            // fixture lives.
            registerOpener(opener, [this, opener](const Args&) { hub.push_back(opener); });
        }
        registerMiningModule();
        requirequl();
    }

    // Opens the screen with the given number of runs. The lookup returns the first board found in
    // the scene, so a test that opens a second one must have closed the first.
    Ref<MineLayer> open(int runs) {
        net.push("g.getMineNum", Value(runs));
        EXPECT_TRUE(openScreen("MineLayer", 11));
        return testkit::EngineKit::findFirst<MineLayer>(kit.scene());
    }
    // Needs at least one run: with none the screen does not send the 413 answered here. The goods
    // are pasted in as text and must form a JSON array; its entries are used up in order, one for
    // each newly dug cell.
    Ref<MineLayer> openWithBoard(int runs, const std::string& goods) {
        Ref<MineLayer> board = open(runs);
        net.replyToLast(413, json(R"({"result": 0, "goods": )" + goods + "}"));
        return board;
    }
    // A real tap on a cell's button; then the dig plays out.
    void tap(MineLayer& board, int cell, double wait = 4.1) {
        Ref<Node> button = testkit::EngineKit::findByTag(board.layoutRoots().front(), cell);
        ASSERT_TRUE(button);
        kit.tapNode(*button);
        kit.stepFor(wait);
    }
    // Step numbers of the 414 requests in the order they were sent, counted from the last
    // clearRequests.
    std::vector<int> steps() const {
        std::vector<int> out;
        for (const Value& r : net.requests()) {
            if (r["cmd"].asInt() == 414) out.push_back(r["stepNumber"].asInt());
        }
        return out;
    }
    int countOf(int cmd) const {
        int n = 0;
        for (const Value& r : net.requests()) n += r["cmd"].asInt() == cmd;
        return n;
    }
    // An open neighbour of the current cell, dug or not as asked; 0 when none.
    static int neighbour(MineLayer& board, bool dug) {
        const mine::Neighbours n = mine::neighboursOf(board.info().curPos);
        for (int cell : {n.right, n.down, n.left, n.up}) {
            const MineInfo* info = board.info().cell(cell);
            if (info && info->type != MineInfo::block_grid && info->bDig == dug) return cell;
        }
        return 0;
    }
    // The same, taking the other kind when no such neighbour is open.
    static int anyNeighbour(MineLayer& board, bool preferDug) {
        const int cell = neighbour(board, preferDug);
        return cell != 0 ? cell : neighbour(board, !preferDug);
    }
    // A refusal with its text as the server sends it.
    static Value refusal(int result, const std::string& desp) {
        Value reply = Value::object();
        reply.set("result", result);
        reply.set("desp", UtilTools::UTF8ToGB2312(desp));
        return reply;
    }
    std::string bubble(MineLayer& board) { return board.bubbleLabel()->getString(); }

    // Members are built in this order and destroyed in reverse, so the engine kit exists before
    // the connection and outlasts it.
    testkit::EngineKit kit;
    testkit::NetKit net{boardSettings()};
    std::vector<std::string> hub;
};

// One entry for each of the ten steps. A walk that turns back leaves some unused, which makes the
// gold count equal to the number of cells dug.
const char* kTenGold = R"([{"i": 2023, "c": 1}, {"i": 2023, "c": 1}, {"i": 2023, "c": 1}, {"i": 2023, "c": 1},
    {"i": 2023, "c": 1}, {"i": 2023, "c": 1}, {"i": 2023, "c": 1}, {"i": 2023, "c": 1}, {"i": 2023, "c": 1},
    {"i": 2023, "c": 1}])";

TEST_F(MineWorld, OpeningAsksForABoardWithInputBlocked) {
    Ref<MineLayer> board = open(2);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->getZOrder(), 11);
    EXPECT_EQ(net.lastRequest(413)["cmd"].asInt(), 413);
    EXPECT_TRUE(board->isTouchBlocked());
    // The blocking layer hangs on the scene, above the board's 11, and not on the board. Closing
    // the board therefore does not take it along by itself and has to remove it separately.
    EXPECT_EQ(board->touchLayer()->getParent(), kit.scene().get());
    EXPECT_EQ(board->touchLayer()->getZOrder(), 128);
    net.replyToLast(413, json(R"({"result": 0, "goods": []})"));
    EXPECT_FALSE(board->isTouchBlocked());
    // Cell 1 is the only way in, so it is open and has an arrow before the player stands anywhere.
    EXPECT_TRUE(board->info().cell(1)->bNext);
    EXPECT_EQ(board->arrow(MineLayer::Right)->getParent(), board.get());
    EXPECT_EQ(board->getNodeAs<Label>("stepNd")->getString(), "10");
    EXPECT_EQ(board->getNodeAs<Label>("timesNd")->getString(), "2");
    EXPECT_EQ(bubble(*board), shareVekMgr().getStringFromKey("mine_empty"));
    int blocks = 0;
    for (const MineInfo& cell : board->info().mapData) blocks += cell.type == MineInfo::block_grid;
    EXPECT_EQ(blocks, 3);
    EXPECT_FALSE(board->getNode("addBtn")->isVisible());
}

TEST_F(MineWorld, TenMovesWithTwoBackDigEight) {
    Ref<MineLayer> board = openWithBoard(2, kTenGold);
    // The first dig is cell 1 and uses a step: the player starts off the board.
    tap(*board, 1, 1.0);
    EXPECT_TRUE(board->isTouchBlocked());
    // Together with the first second this makes the usual 4.1, so the dig is seen both under way
    // and finished.
    kit.stepFor(3.1);
    EXPECT_FALSE(board->isTouchBlocked());
    EXPECT_EQ(board->info().curPos, 1);
    EXPECT_EQ(board->info().getLeaveStep(), 9);
    for (int move = 2; move <= 10; ++move) {
        // Moves 4 and 8 go back to a dug cell. They use up a step like the others but dig nothing,
        // leaving 10 - 2 = 8 cells.
        const bool back = move == 4 || move == 8;
        const int cell = neighbour(*board, back);
        ASSERT_NE(cell, 0) << move;
        tap(*board, cell);
        EXPECT_EQ(board->info().curPos, cell);
    }
    // The number sent is the count of cells dug, not of moves: move 4 repeats 3 and move 8 repeats
    // 6.
    EXPECT_EQ(steps(), (std::vector<int>{1, 2, 3, 3, 4, 5, 6, 6, 7, 8}));
    EXPECT_EQ(net.lastRequest(410)["stepNumber"].asInt(), 8);
    // The tenth move has sent 410 by itself, and input stays blocked until its reply arrives.
    EXPECT_TRUE(board->isTouchBlocked());
    EXPECT_EQ(board->info().goldMine, 8);
    kit.stepFor(1.0);
    EXPECT_EQ(board->getNodeAs<Label>("goldTf")->getString(), "8");

    // Runs left: the restart prompt; cancel leaves with one more 410.
    net.replyToLast(410, json(R"({"result": 0})"));
    EXPECT_FALSE(board->isTouchBlocked());
    ASSERT_TRUE(kit.topDialog());
    EXPECT_EQ(kit.topDialog()->getText(), shareVekMgr().getStringFromKey("mine_restart"));
    kit.answerDialog(false);
    // The same run is reported twice, once when its steps ran out and once on leaving, both times
    // with 8.
    EXPECT_EQ(countOf(410), 2);
    EXPECT_EQ(net.lastRequest(410)["stepNumber"].asInt(), 8);
    EXPECT_EQ(hub, (std::vector<std::string>{"MainUILayer.showAllBtn"}));
    EXPECT_FALSE(board->getParent());
}

TEST_F(MineWorld, RestartPromptOkBringsAFreshBoard) {
    Ref<MineLayer> board = openWithBoard(2, kTenGold);
    tap(*board, 1);
    // Odd moves prefer a dug cell. How many cells get dug is left open; what counts is that ten
    // moves end the run.
    for (int move = 2; move <= 10; ++move) tap(*board, anyNeighbour(*board, move % 2 == 1));
    net.replyToLast(410, json(R"({"result": 0})"));
    net.clearRequests();
    kit.answerDialog(true);
    ASSERT_EQ(countOf(413), 1);
    net.replyToLast(413, json(R"({"result": 0, "goods": [{"i": 2022, "c": 4}]})"));
    EXPECT_EQ(board->info().getLeaveStep(), 10);
    // -1 means the player stands off the board again, so the next dig has to be cell 1.
    EXPECT_EQ(board->info().curPos, -1);
    EXPECT_EQ(board->info().goldMine, 0);
    for (const MineInfo& cell : board->info().mapData) EXPECT_FALSE(cell.bDig);
    EXPECT_EQ(bubble(*board), shareVekMgr().getStringFromKey("mine_empty"));
    EXPECT_EQ(board->arrow(MineLayer::Left)->getParent(), nullptr);
    // The right arrow takes a moment to return to its place at the entrance, so its position is
    // read only after this wait.
    kit.stepFor(0.31);
    EXPECT_EQ(board->arrow(MineLayer::Right)->getPosition().x, board->cellPosition(1).x);
    tap(*board, 1);
    EXPECT_EQ(board->info().copperMine, 4);
}

TEST_F(MineWorld, ABlockNextToTheCurrentCellShowsNoArrowAndIgnoresTaps) {
    Ref<MineLayer> board = openWithBoard(1, "[]");
    // Put a block right of cell 1 and enter.
    board->info().cell(2)->type = MineInfo::block_grid;
    tap(*board, 1);
    EXPECT_EQ(board->arrow(MineLayer::Right)->getParent(), nullptr);
    EXPECT_EQ(board->arrow(MineLayer::Down)->getParent(), board.get());
    net.clearRequests();
    tap(*board, 2);
    EXPECT_EQ(net.requestCount(), 0u);
    EXPECT_EQ(board->info().curPos, 1);
    // A cell that is not next is ignored as well.
    tap(*board, 13);
    EXPECT_EQ(net.requestCount(), 0u);
}

TEST_F(MineWorld, AnEmptyDigAfterGoldKeepsTheGoldText) {
    // The three entries are a find of 3 gold, an item with count 0, and a number where an object
    // belongs. The last two must pass as empty digs, changing neither the gold count nor the
    // bubble.
    Ref<MineLayer> board = openWithBoard(1, R"([{"i": 2023, "c": 3}, {"i": 1001, "c": 0}, 5])");
    tap(*board, 1);
    kit.stepFor(0.6);
    const std::string gold = "挖到了3个金矿！";
    EXPECT_EQ(bubble(*board), gold);
    tap(*board, neighbour(*board, false));
    tap(*board, neighbour(*board, false));
    EXPECT_EQ(bubble(*board), gold);
    EXPECT_EQ(board->info().goldMine, 3);
    // Past the list's end the cells keep their own kind.
    tap(*board, neighbour(*board, false));
    // Each dug cell counts as a step, whether it held something, nothing or had no entry: four
    // digs give 4.
    EXPECT_EQ(board->info().serverStep, 4);
    EXPECT_EQ(board->info().goldMine, 3);
}

TEST_F(MineWorld, LeavingUntouchedAsksNothingAfterThreeMovesAsksFirst) {
    {
        Ref<MineLayer> board = openWithBoard(1, "[]");
        kit.press(*board, "onExit");
        EXPECT_FALSE(kit.topDialog());
        // Leaving still sends 410, with 0 because no cell was dug.
        EXPECT_EQ(net.lastRequest(410)["stepNumber"].asInt(), 0);
        EXPECT_FALSE(board->getParent());
        EXPECT_EQ(hub.size(), 1u);
    }
    // The exit above has already sent one 410, which would spoil the count of zero checked after
    // the cancelled prompt.
    net.clearRequests();
    Ref<MineLayer> board = openWithBoard(1, "[]");
    // The first move names cell 1 outright, because a player off the board has no current cell to
    // take neighbours from.
    for (int move = 0; move < 3; ++move) tap(*board, move == 0 ? 1 : neighbour(*board, false));
    const int at = board->info().curPos;
    kit.press(*board, "onExit");
    ASSERT_TRUE(kit.topDialog());
    EXPECT_EQ(kit.topDialog()->getText(), shareVekMgr().getStringFromKey("mine_force_exit"));
    kit.answerDialog(false);
    EXPECT_EQ(countOf(410), 0);
    EXPECT_EQ(board->getParent(), kit.scene().get());
    EXPECT_EQ(board->info().curPos, at);
    EXPECT_EQ(board->info().getLeaveStep(), 7);
    kit.press(*board, "onExit");
    kit.answerDialog(true);
    EXPECT_EQ(net.lastRequest(410)["stepNumber"].asInt(), 3);
    EXPECT_FALSE(board->getParent());
}

TEST_F(MineWorld, OneKeyMining) {
    const char* six = R"({"result": 0, "resetByGole": 20, "goods": [{"i": 2022, "c": 5}, {"i": 2002, "c": 2},
        {"i": 2023, "c": 1}, {"i": 2024, "c": 9}, {"i": 2022, "c": 1}, {"i": 2002, "c": 1}]})";
    Ref<MineLayer> board = openWithBoard(2, "[]");
    // One step is used first, so that the return to 10 below proves the one-key reply brought a
    // fresh board.
    tap(*board, 1);
    kit.press(*board, "onGet");
    // Unlike a request for a board, a one-key request leaves input free while it waits.
    EXPECT_FALSE(board->isTouchBlocked());
    net.replyToLast(415, json(six));
    EXPECT_EQ(board->info().getLeaveStep(), 10);
    EXPECT_EQ(board->digList().size(), 6u);
    Ref<MineOnekeyLayer> panel = testkit::EngineKit::findFirst<MineOnekeyLayer>(board);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getParent(), board.get());
    EXPECT_EQ(panel->getZOrder(), 100);
    // The values are the outlined labels of the layout.
    ASSERT_TRUE(panel->getNodeAs<StrokeLabel>("value1"));
    ASSERT_TRUE(panel->getNodeAs<StrokeLabel>("value4"));
    EXPECT_EQ(panel->getNodeAs<StrokeLabel>("value1")->getString(), "X5");
    EXPECT_EQ(panel->getNodeAs<StrokeLabel>("value4")->getString(), "X9");
    EXPECT_EQ(panel->getNodeAs<Sprite>("pic4")->getDisplayFrameName(), "2024.png");
    // The panel shows the first four of the six goods, in list order; all six remain in the
    // board's dig list.
    EXPECT_FALSE(panel->getNode("value5"));
    kit.press(*panel, "onSure");
    EXPECT_FALSE(panel->getParent());
    // The fresh board digs from the one-key list.
    tap(*board, 1);
    EXPECT_EQ(board->info().copperMine, 5);

    // With no runs left the panel sits inside the price confirmation.
    net.push("g.getMineNum", Value(0));
    kit.press(*board, "onGet");
    net.replyToLast(415, json(six));
    Ref<StockDialog> dialog = kit.topDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getText(), "今日挖矿次数已用完，是否花费20元宝再挖一次？");
    EXPECT_TRUE(testkit::EngineKit::findFirst<MineOnekeyLayer>(dialog));
    net.clearRequests();
    kit.answerDialog(true);
    EXPECT_EQ(countOf(411), 1);
}

TEST_F(MineWorld, NoRunsLeftAsksThePriceAndBuys) {
    // With no runs the screen asks the price by 412 in place of a board, and does not block input
    // while waiting.
    Ref<MineLayer> board = open(0);
    EXPECT_EQ(countOf(413), 0);
    EXPECT_FALSE(board->isTouchBlocked());
    // Taps are ignored with no runs left.
    tap(*board, 1);
    EXPECT_FALSE(board->info().cell(1)->bDig);
    net.replyToLast(412, json(R"({"result": 0})"));  // "resetByGole" missing reads 0
    ASSERT_TRUE(kit.topDialog());
    EXPECT_EQ(kit.topDialog()->getText(), "今日挖矿次数已用完，是否花费0元宝再挖一次？");
    kit.answerDialog(true);
    ASSERT_EQ(countOf(411), 1);

    // Short of gold: the recharge question; OK leaves and opens the recharge.
    net.replyToLast(411, refusal(1, MineLayer::kNoGold));
    ASSERT_TRUE(kit.topDialog());
    EXPECT_EQ(kit.topDialog()->getText(), shareVekMgr().getStringFromKey("dialog_gold"));
    kit.answerDialog(false);
    EXPECT_EQ(board->getParent(), kit.scene().get());
    kit.press(*board, "onAddEnergy");
    net.replyToLast(411, json(R"({"result": 2, "desp": "busy"})"));
    EXPECT_EQ(kit.lastToast(), "busy");
    EXPECT_FALSE(kit.topDialog());
    kit.press(*board, "onAddEnergy");
    net.replyToLast(411, refusal(1, MineLayer::kNoGold));
    kit.answerDialog(true);
    EXPECT_FALSE(board->getParent());
    // The order matters: the board leaves and gives the hub its buttons back before the recharge
    // opens.
    EXPECT_EQ(hub, (std::vector<std::string>{"MainUILayer.showAllBtn", "MainUILayer.onRecharge"}));

    // A bought run asks for a board.
    net.clearRequests();
    hub.clear();
    Ref<MineLayer> again = open(0);
    net.replyToLast(412, json(R"({"result": 0, "resetByGole": 50})"));
    kit.answerDialog(true);
    // The new count is pushed ahead of the reply, so a run is available when the purchase is
    // handled and the board asks for its cells at once.
    net.push("g.getMineNum", Value(1));
    net.replyToLast(411, json(R"({"result": 0, "desp": "ok"})"));
    EXPECT_EQ(countOf(413), 1);
    EXPECT_TRUE(again->isTouchBlocked());
}

TEST_F(MineWorld, RefusalsAndTheBlockingLayerOnClose) {
    // A refused board closes the screen without 410, and the blocking layer leaves with it.
    Ref<MineLayer> board = open(1);
    ASSERT_TRUE(board->isTouchBlocked());
    net.replyToLast(413, json(R"({"result": 1, "desp": "closed today"})"));
    EXPECT_EQ(kit.lastToast(), "closed today");
    EXPECT_FALSE(board->getParent());
    // The layer was still up when the refusal came; left in the scene it would go on blocking
    // input with no board beneath it.
    EXPECT_FALSE(board->touchLayer()->getParent());
    EXPECT_EQ(countOf(410), 0);
    EXPECT_EQ(hub.size(), 1u);

    // A refused price leaves (with 410).
    Ref<MineLayer> second = open(0);
    net.replyToLast(412, json(R"({"result": 1, "desp": "no"})"));
    EXPECT_EQ(kit.lastToast(), "no");
    EXPECT_FALSE(second->getParent());
    EXPECT_EQ(countOf(410), 1);

    // A refused end-of-run 410 keeps the board; each further move sends 414 and 410 again.
    Ref<MineLayer> third = openWithBoard(1, "[]");
    tap(*third, 1);
    for (int move = 2; move <= 10; ++move) tap(*third, anyNeighbour(*third, move % 2 == 1));
    net.replyToLast(410, json(R"({"result": 1})"));
    EXPECT_FALSE(third->isTouchBlocked());
    EXPECT_FALSE(kit.topDialog());
    // Earlier parts of this test have sent 410 as well, so the check compares with the count at
    // this point and not with a fixed number.
    const int before = countOf(410);
    tap(*third, anyNeighbour(*third, true));
    EXPECT_EQ(countOf(410), before + 1);

    // A refused one-key run leaves the board as it was.
    const int at = third->info().curPos;
    kit.press(*third, "onGet");
    net.replyToLast(415, json(R"({"result": 1, "desp": "later"})"));
    EXPECT_EQ(kit.lastToast(), "later");
    EXPECT_EQ(third->info().curPos, at);

    // Replies for a closed screen do nothing.
    kit.press(*third, "onGet");
    // Closes the board directly while its 415 is still unanswered, so the reply below arrives with
    // no screen left to show a panel on.
    third->forceExit();
    net.replyToLast(415, json(R"({"result": 0, "goods": [{"i": 2022, "c": 1}]})"));
    EXPECT_FALSE(testkit::EngineKit::findFirst<MineOnekeyLayer>(kit.scene()));
}

TEST_F(MineWorld, InputBlockedDuringADigAndMalformedTagsIgnored) {
    Ref<MineLayer> board = openWithBoard(1, "[]");
    tap(*board, 1, 0.5);
    ASSERT_TRUE(board->isTouchBlocked());
    const Ref<Node> six = testkit::EngineKit::findByTag(board->layoutRoots().front(), 6);
    kit.tapNode(*six);
    // Calls the handler directly, past the blocking layer that stops the tap above. The handler
    // has to refuse by itself while a dig is running.
    board->onClicked(Args::of(6.0));
    kit.stepFor(4.0);
    EXPECT_FALSE(board->info().cell(6)->bDig);
    EXPECT_EQ(steps(), (std::vector<int>{1}));
    // The dig is over by now, 4.5 seconds after the tap, so the block is not what turns these tags
    // away. They lie just outside the cell numbers on both sides, below zero, and far beyond.
    for (double tag : {0.0, 26.0, -3.0, 1e9}) board->onClicked(Args::of(tag));
    kit.stepFor(4.1);
    EXPECT_EQ(steps(), (std::vector<int>{1}));
}

}  // namespace
}  // namespace vek
