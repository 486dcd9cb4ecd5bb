// The game peer's items area: the bag's use (39) and sale (41) on the wanderer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/services/text/TextConversion.h"
#include "peers/game/GamePeer.h"
#include "peers/game/GamePeerData.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

class WandererBag : public ::testing::Test {
protected:
    WandererBag() : peer_(peertest::gamePeerData(), "salt") {}
    void SetUp() override {
        const std::vector<Value> login = send(R"({"cmd": 9001, "id": 2, "plat_name": "qk_wanderer", "ticket": "t", "s_id": 1})");
        ASSERT_FALSE(login.empty());
        ASSERT_EQ(login.back()["result"].asInt(-1), 0);
    }
    std::vector<Value> send(const std::string& json) {
        std::vector<Value> out;
        // Chat the server sends on its own is not part of the answer.
        for (const std::string& text : peer_.handle(1, json)) {
            Value message = testkit::json(text);
            if (!message.has("chat")) out.push_back(std::move(message));
        }
        return out;
    }
    std::vector<Value> ask(int cmd, const std::string& members) {
        Value request = testkit::json(members);
        request.set("cmd", cmd).set("id", ++id_);
        return send(request.toCompactString());
    }
    Value record() { return peer_.role("qk_wanderer", 1)->record; }
    int held(int goods) {
        int n = 0;
        const Value now = record();
        const ValueRef bag = now["bag"];
        for (size_t i = 0; i < bag.size(); ++i) n += bag[i]["i"].asInt() == goods ? bag[i]["c"].asInt() : 0;
        return n;
    }

    GamePeer peer_;
    int id_ = 10;
};

TEST_F(WandererBag, UsingAMedicineTakesOneUnitBeforeTheReply) {
    const int before = held(5004);
    ASSERT_GT(before, 1);
    const std::vector<Value> out = ask(39, R"({"pid": 5004})");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]["playerData"].keys(), std::vector<std::string>{"bag"});
    EXPECT_EQ(out[1]["result"].asInt(-1), 0);
    EXPECT_EQ(out[1]["id"].asInt(), id_);
    EXPECT_FALSE(GB2312ToUTF8(out[1]["desp"].asString()).empty());
    EXPECT_EQ(held(5004), before - 1);
    EXPECT_EQ(out[0]["playerData"]["bag"], record()["bag"]);
}

TEST_F(WandererBag, UsingAManualLearnsItsArtAndTakesTheManual) {
    const size_t arts = record()["gOutKF"].size();
    ASSERT_EQ(held(8314), 1);
    const std::vector<Value> out = ask(39, R"({"pid": 8314})");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1]["result"].asInt(-1), 0);
    ASSERT_EQ(record()["gOutKF"].size(), arts + 1);
    EXPECT_EQ(record()["gOutKF"][arts]["_id"].asInt(), 314);
    EXPECT_EQ(record()["gOutKF"][arts]["_bigLev"].asInt(), 1);
    EXPECT_EQ(held(8314), 0);
    // The same art again: refused.
    EXPECT_EQ(GB2312ToUTF8(ask(39, R"({"pid": 8303})").back()["desp"].asString()), "已学会该武功");
}

TEST_F(WandererBag, SellingAddsThePriceTimesTheCountAndTakesTheGoods) {
    const int money = record()["gBase"]["money"].asInt();
    const int before = held(6001);
    const std::vector<Value> out = ask(41, R"({"pid": 6001, "count": 3})");
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["playerData"]["gBase"]["money"].asInt(), money + 3 * 20);
    EXPECT_EQ(out[1]["notice"].asString(), "g.base");
    EXPECT_EQ(out[2]["result"].asInt(-1), 0);
    EXPECT_EQ(held(6001), before - 3);
    EXPECT_EQ(record()["gBase"]["money"].asInt(), money + 60);
    // The whole rest: the goods leaves the bag.
    ask(41, "{\"pid\": 6001, \"count\": " + std::to_string(before - 3) + "}");
    EXPECT_EQ(held(6001), 0);
    const Value now = record();
    const ValueRef bag = now["bag"];
    for (size_t i = 0; i < bag.size(); ++i) EXPECT_NE(bag[i]["i"].asInt(), 6001);
}

TEST_F(WandererBag, RefusalsChangeNothing) {
    const Value before = record();
    const struct {
        int cmd;
        const char* members;
        const char* desp;
    } cases[] = {
        {39, R"({"pid": 6001})", "该物品不能直接使用"},
        {39, R"({"pid": 9999})", "背包中没有该物品"},
        {39, R"({"pid": "5004"})", "请求参数错误：pid"},
        {41, R"({"pid": 6001, "count": 0})", "出售数量不正确"},
        {41, R"({"pid": 6001, "count": -2})", "出售数量不正确"},
        {41, R"({"pid": 6001, "count": 26})", "出售数量不正确"},
        {41, R"({"pid": 9999, "count": 1})", "出售数量不正确"},
        {41, R"({"pid": 6001})", "请求参数错误：count"},
    };
    for (const auto& c : cases) {
        const std::vector<Value> out = ask(c.cmd, c.members);
        ASSERT_EQ(out.size(), 1u) << c.members;
        EXPECT_EQ(out[0]["result"].asInt(), 1) << c.members;
        EXPECT_EQ(GB2312ToUTF8(out[0]["desp"].asString()), c.desp) << c.members;
    }
    EXPECT_EQ(record(), before);
}

}  // namespace
}  // namespace vek
