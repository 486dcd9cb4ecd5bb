// The game peer's mining board (410 to 415) for the prepared wanderer: boards drawn per role,
// runs kept and pushed, the dug goods reaching the purses and the bag, purchases and refusals.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/services/text/TextConversion.h"
#include "peers/game/GameArea.h"
#include "peers/game/GamePeer.h"
#include "peers/game/GamePeerData.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

constexpr const char* kSalt = "0123456789abcdefghijklmnopqrstuvwxyz01";

using peertest::countInFirst;
using peertest::gamePeerData;

// What one request brought back: the messages before the reply, the reply, and what followed
// it (the login's chat line).
struct Answer {
    std::vector<Value> before;
    Value reply;
    std::vector<Value> after;

    // Searches just the messages that came before the reply, so something sent after it is not
    // found. An empty name accepts the first message that has the kind at all, as for
    // "playerData", whose value is an object. The pointer leads into this Answer, which must
    // outlive it.
    const Value* find(const char* kind, const std::string& name = "") const {
        for (const Value& m : before) {
            if (m.has(kind) && (name.empty() || m[kind].asString() == name)) return &m;
        }
        return nullptr;
    }
    // The reply's text travels as GB2312; it is converted so that it can be compared with the
    // UTF-8 literals in the tests.
    std::string desp() const { return GB2312ToUTF8(reply["desp"].asString()); }
};

class MiningPeer : public ::testing::Test {
protected:
    explicit MiningPeer(Value data = gamePeerData()) : peer_(std::move(data), kSalt) {}
    void SetUp() override { ASSERT_EQ(ask(9001, R"({"plat_name": "qk_wanderer", "ticket": "t", "s_id": 1})").reply["result"].asInt(-1), 0); }

    Answer ask(int cmd, const std::string& members = "{}") {
        Value request = testkit::json(members);
        request.set("cmd", cmd).set("id", ++id_);
        Answer answer;
        for (const std::string& text : peer_.handle(1, request.toCompactString())) {
            Value message;
            EXPECT_TRUE(Value::parse(text, message)) << text;
            // A message with an id is the reply; the others are sorted by whether the reply has
            // been seen yet, which lets the tests check that pushes come first.
            if (message.has("id")) {
                answer.reply = message;
            } else {
                (answer.reply.isNull() ? answer.before : answer.after).push_back(message);
            }
        }
        return answer;
    }
    static std::string steps(int n) { return R"({"stepNumber": )" + std::to_string(n) + "}"; }
    // Returned by value, so a role taken before a request can be compared with one taken after it.
    // The role must exist, since the lookup's result is dereferenced.
    gamepeer::Role role() const { return *peer_.role("qk_wanderer", 1); }
    int runs() const { return role().pushes["g.getMineNum"].asInt(-1); }

    GamePeer peer_;
    int id_ = 10;
};

// Follows one run through: 413 takes it and gives the board, 414 reports progress, 410 credits the
// cells dug. The role begins with three runs, so two remain afterwards, also at the next login.
TEST_F(MiningPeer, ARunTakesARunAndItsClosingSyncAddsTheDugCellsOnce) {
    const gamepeer::Role before = role();
    ASSERT_EQ(runs(), 3);
    const Answer board = ask(413);
    ASSERT_EQ(board.reply["result"].asInt(-1), 0) << board.desp();
    const ValueRef goods = board.reply["goods"];
    ASSERT_EQ(goods.size(), 10u);
    for (size_t k = 0; k < goods.size(); ++k) {
        EXPECT_GT(goods[k]["c"].asInt(), 0) << k;
    }
    ASSERT_EQ(board.before.size(), 1u);
    EXPECT_EQ(board.before[0]["push"].asString(), "g.getMineNum");
    EXPECT_EQ(board.before[0]["value"].asInt(-1), 2);
    EXPECT_EQ(runs(), 2);

    // Steps 3 and 6 are sent twice, as a repeated step must be accepted like a new one. The run
    // stops at 8 of the 10 cells, so the last two must not be credited.
    for (int step : {1, 2, 3, 3, 4, 5, 6, 6, 7, 8}) {
        const Answer answer = ask(414, steps(step));
        EXPECT_EQ(answer.reply["result"].asInt(-1), 0) << step;
        EXPECT_TRUE(answer.before.empty());
        EXPECT_TRUE(answer.after.empty());
    }
    EXPECT_EQ(role().record, before.record);  // steps alone give nothing

    const Answer sync = ask(410, steps(8));
    ASSERT_EQ(sync.reply["result"].asInt(-1), 0);
    const Value* change = sync.find("playerData");
    ASSERT_NE(change, nullptr);
    ASSERT_NE(sync.find("notice", "g.base"), nullptr);
    const gamepeer::Role after = role();
    // Goods 2002 are credited as money, while the ores below land in the bag.
    EXPECT_EQ(after.record["gBase"]["money"].asInt64(), before.record["gBase"]["money"].asInt64() + countInFirst(goods, 8, 2002));
    EXPECT_EQ(after.record["gBase"]["gold"], before.record["gBase"]["gold"]);
    for (int ore : {2022, 2023, 2024, 2009, 2020}) {
        EXPECT_EQ(gamepeer::bagCount(after.record["bag"], ore), gamepeer::bagCount(before.record["bag"], ore) + countInFirst(goods, 8, ore)) << ore;
    }
    // The change sent is the one applied.
    EXPECT_EQ((*change)["playerData"]["gBase"]["money"], after.record["gBase"]["money"]);

    // The leave's 410 and any later one add nothing.
    for (int step : {8, 10}) {
        // Step 8 repeats the settled count and step 10 claims two cells more; the board is closed,
        // so both succeed without a change.
        const Answer again = ask(410, steps(step));
        EXPECT_EQ(again.reply["result"].asInt(-1), 0);
        EXPECT_TRUE(again.before.empty());
    }
    EXPECT_EQ(role().record, after.record);
    EXPECT_EQ(ask(414, steps(1)).desp(), "没有进行中的挖矿");

    // The runs left are what the next login pushes.
    const Answer login = ask(9001, R"({"plat_name": "qk_wanderer", "ticket": "t", "s_id": 1})");
    ASSERT_NE(login.find("push", "g.getMineNum"), nullptr);
    EXPECT_EQ((*login.find("push", "g.getMineNum"))["value"].asInt(-1), 2);
}

// The draw must repeat for the same data, salt and order of commands. The request ids differ
// between the two peers (11 and 12 in the fixture, 1 and 2 here), so they may not influence it.
TEST_F(MiningPeer, BoardsAreDrawnFromTheRolesSeedAmongGoodsTheClientKnows) {
    const Value first = ask(413).reply["goods"];
    GamePeer same(gamePeerData(), kSalt);
    same.handle(1, R"({"cmd": 9001, "id": 1, "plat_name": "qk_wanderer", "ticket": "t", "s_id": 1})");
    Value replayed;
    // Nothing follows the reply to a 413, so the last text is the reply; after a login that place
    // can hold a chat line.
    ASSERT_TRUE(Value::parse(same.handle(1, R"({"cmd": 413, "id": 2})").back(), replayed));
    EXPECT_EQ(replayed["goods"], first);
    // The next board of the same role is another draw.
    ask(410, steps(0));
    EXPECT_NE(ask(413).reply["goods"], first);
}

// The peer remembers the last step sent by 414. Without a closing 410, the next 413 credits those
// 3 cells as well as taking its own run, so two runs are gone: 3 - 2 = 1.
TEST_F(MiningPeer, ALeftBoardIsSettledAtItsLastStepWhenTheNextRunBegins) {
    const gamepeer::Role before = role();
    const Value goods = ask(413).reply["goods"];
    ask(414, steps(3));
    const Answer next = ask(413);
    ASSERT_EQ(next.reply["result"].asInt(-1), 0);
    ASSERT_NE(next.find("playerData"), nullptr);
    EXPECT_EQ(role().record["gBase"]["money"].asInt64(), before.record["gBase"]["money"].asInt64() + countInFirst(goods, 3, 2002));
    EXPECT_EQ(runs(), 1);
}

// One 415 does the work of a 413 and a 410 together: it takes a run (3 to 2) and credits all 10
// cells at once. The 20 in the reply is the price 412 quotes before the first purchase.
TEST_F(MiningPeer, OneKeyMinesAWholeRunAndGivesThePriceOfTheNext) {
    const gamepeer::Role before = role();
    const Answer answer = ask(415);
    ASSERT_EQ(answer.reply["result"].asInt(-1), 0) << answer.desp();
    const ValueRef goods = answer.reply["goods"];
    ASSERT_EQ(goods.size(), 10u);
    EXPECT_EQ(answer.reply["resetByGole"].asInt(-1), 20);
    EXPECT_EQ(runs(), 2);
    ASSERT_NE(answer.find("push", "g.getMineNum"), nullptr);
    EXPECT_EQ(role().record["gBase"]["money"].asInt64(), before.record["gBase"]["money"].asInt64() + countInFirst(goods, 10, 2002));
    for (int ore : {2022, 2023, 2024}) {
        EXPECT_EQ(gamepeer::bagCount(role().record["bag"], ore), gamepeer::bagCount(before.record["bag"], ore) + countInFirst(goods, 10, ore)) << ore;
    }
    // Nothing is left open for a sync to add again.
    const gamepeer::Role after = role();
    // Ten steps are the full board, so a board left open here would be credited twice.
    ask(410, steps(10));
    EXPECT_EQ(role().record, after.record);
}

// The four purchases cost 20, 40, 60 and 100, together 220 gold, and raise the runs from 3 to 7. A
// 412 quotes the price and takes nothing, or the final sum would not fit.
TEST_F(MiningPeer, RunsAreBoughtForGoldAtARisingPriceUntilTheGoldIsShort) {
    const int gold = role().record["gBase"]["gold"].asInt();
    ASSERT_EQ(ask(412).reply["resetByGole"].asInt(-1), 20);
    const Answer bought = ask(411);
    ASSERT_EQ(bought.reply["result"].asInt(-1), 0);
    EXPECT_EQ(bought.desp(), "购买成功");
    ASSERT_NE(bought.find("push", "g.getMineNum"), nullptr);
    EXPECT_EQ((*bought.find("push", "g.getMineNum"))["value"].asInt(), 4);
    ASSERT_NE(bought.find("notice", "g.base"), nullptr);
    EXPECT_EQ(role().record["gBase"]["gold"].asInt(), gold - 20);
    EXPECT_EQ(ask(412).reply["resetByGole"].asInt(-1), 40);
    ask(411);
    ask(411);
    // The last price repeats.
    EXPECT_EQ(ask(412).reply["resetByGole"].asInt(-1), 100);
    ask(411);
    EXPECT_EQ(ask(412).reply["resetByGole"].asInt(-1), 100);
    EXPECT_EQ(role().record["gBase"]["gold"].asInt(), gold - 20 - 40 - 60 - 100);
    EXPECT_EQ(runs(), 7);
}

// The wanderer with no runs and 19 gold, one less than the first run's price of 20.
class PoorMiner : public MiningPeer {
protected:
    // Static, because it builds the base class's argument before any member of the fixture exists.
    // The nested updates change one member each and leave the rest of the prepared data in place.
    static Value data() {
        Value all = gamePeerData();
        all.update("commerce", [](Value& commerce) {
            commerce.update("roles", [](Value& roles) {
                roles.update("qk_wanderer/1", [](Value& part) {
                    part.update("player", [](Value& player) { player.update("gBase", [](Value& base) { base.set("gold", 19); }); });
                });
            });
        });
        // The gold lies in the commerce area's part of the role and the run count in the world
        // area's, so each is changed in its own place.
        all.update("world", [](Value& world) {
            world.update("roles", [](Value& roles) {
                roles.update("qk_wanderer/1", [](Value& part) { part.update("pushes", [](Value& p) { p.set("g.getMineNum", 0); }); });
            });
        });
        return all;
    }
    PoorMiner() : MiningPeer(data()) {}
};

TEST_F(PoorMiner, WithoutRunsOrGoldTheBoardIsRefusedAndNothingChanges) {
    const gamepeer::Role before = role();
    const struct {
        int cmd;
        const char* desp;
    } cases[] = {{413, "今日挖矿次数已用完"}, {415, "今日挖矿次数已用完"}, {411, "元宝不足！"}};
    for (const auto& c : cases) {
        const Answer answer = ask(c.cmd);
        EXPECT_EQ(answer.reply["result"].asInt(), 1) << c.cmd;
        EXPECT_EQ(answer.desp(), c.desp) << c.cmd;
        EXPECT_TRUE(answer.before.empty()) << c.cmd;
    }
    EXPECT_EQ(role().record, before.record);
    EXPECT_EQ(runs(), 0);
}

TEST_F(MiningPeer, StepsAndSyncsRefuseMistypedOrImpossibleCounts) {
    // A board must be open, or the refusals could come from its absence instead of from the count.
    ask(413);
    // A missing, quoted, fractional or listed count is a parameter error; 11 and -1 are whole
    // numbers outside the board's 0 to 10. 4294967304 is 2^32 + 8 and would turn into a valid 8 if
    // cut to 32 bits, so it must be refused as a parameter.
    const struct {
        int cmd;
        const char* members;
        const char* desp;
    } cases[] = {
        {414, "{}", "请求参数错误：stepNumber"},
        {414, R"({"stepNumber": "3"})", "请求参数错误：stepNumber"},
        {414, R"({"stepNumber": 2.5})", "请求参数错误：stepNumber"},
        {414, R"({"stepNumber": 11})", "步数错误"},
        {410, R"({"stepNumber": -1})", "步数错误"},
        {410, R"({"stepNumber": [8]})", "请求参数错误：stepNumber"},
        {410, R"({"stepNumber": 4294967304})", "请求参数错误：stepNumber"},
    };
    const gamepeer::Role before = role();
    for (const auto& c : cases) {
        const Answer answer = ask(c.cmd, c.members);
        EXPECT_EQ(answer.reply["result"].asInt(), 1) << c.members;
        EXPECT_EQ(answer.desp(), c.desp) << c.members;
    }
    EXPECT_EQ(role().record, before.record);
    // The board is still open.
    EXPECT_EQ(ask(414, steps(1)).reply["result"].asInt(-1), 0);
}

// The pool's one entry is goods 999999, so there is nothing to draw. The refusal must not cost a
// run: the count stays 3.
TEST(MiningPeerData, ABoardOnlyOfGoodsTheClientDoesNotKnowIsRefused) {
    Value data = gamePeerData();
    data.update("world", [](Value& world) {
        world.update("mining", [](Value& mining) { mining.set("pool", testkit::json(R"([{"i": 999999, "min": 1, "max": 2, "weight": 1}])")); });
    });
    GamePeer peer(data, kSalt);
    peer.handle(1, R"({"cmd": 9001, "id": 1, "plat_name": "qk_wanderer", "ticket": "t", "s_id": 1})");
    Value reply;
    ASSERT_TRUE(Value::parse(peer.handle(1, R"({"cmd": 413, "id": 2})").back(), reply));
    EXPECT_EQ(reply["result"].asInt(), 1);
    EXPECT_EQ(GB2312ToUTF8(reply["desp"].asString()), "矿脉数据错误");
    EXPECT_EQ(peer.role("qk_wanderer", 1)->pushes["g.getMineNum"].asInt(), 3);
}

TEST(PeerBag, GoodsAreAddedAndTakenInOneEntryWithinTheIntRange) {
    // Row by row: 3 + 4 = 7 in place; new goods go to the end; 3 - 3 and 3 - 10 both remove the
    // entry; double entries merge at the first one's place (3 + 4 - 5 = 2); 2147483000 + 5000
    // stops at 2147483647; a count of 0 adds no entry but still drops the stray 7; a bag that is
    // no array is treated as empty.
    const struct {
        const char* bag;
        int goods;
        long long count;
        const char* after;
    } cases[] = {
        {R"([{"i": 1, "c": 2}, {"i": 5, "c": 3}])", 5, 4, R"([{"i": 1, "c": 2}, {"i": 5, "c": 7}])"},
        {R"([{"i": 1, "c": 2}])", 9, 3, R"([{"i": 1, "c": 2}, {"i": 9, "c": 3}])"},
        {R"([{"i": 5, "c": 3}, {"i": 1, "c": 2}])", 5, -3, R"([{"i": 1, "c": 2}])"},
        {R"([{"i": 5, "c": 3}])", 5, -10, "[]"},
        {R"([{"i": 5, "c": 3}, {"i": 1, "c": 2}, {"i": 5, "c": 4}])", 5, -5, R"([{"i": 5, "c": 2}, {"i": 1, "c": 2}])"},
        {R"([{"i": 5, "c": 2147483000}])", 5, 5000, R"([{"i": 5, "c": 2147483647}])"},
        {R"([7, {"i": 1, "c": 2}])", 9, 0, R"([{"i": 1, "c": 2}])"},
        {R"({"i": 1})", 9, 2, R"([{"i": 9, "c": 2}])"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gamepeer::bagWith(testkit::json(c.bag), c.goods, c.count), testkit::json(c.after)) << c.bag << " " << c.count;
    }
    // Counts of double entries are summed, but the negative one is passed over: 3 + 2 = 5, where a
    // plain sum would give 1.
    EXPECT_EQ(gamepeer::bagCount(testkit::json(R"([{"i": 5, "c": 3}, {"i": 5, "c": -4}, {"i": 5, "c": 2}])"), 5), 5);
}

}  // namespace
}  // namespace vek
