// The game peer's comprehension draws (303 to 306, 299) and weapon-school choice (24) for the
// prepared wanderer: prices from the client's "canWu.data", the free gold single, the draws
// from the seeded pools, the refusals, and the school chosen once.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "host/services/text/TextConversion.h"
#include "peers/common/TimeText.h"
#include "peers/game/GameArea.h"
#include "peers/game/GamePeer.h"
#include "peers/game/GamePeerData.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using peertest::gamePeerData;

// The data with a member of the wanderer's "g.base2" part in an area's file changed.
Value dataWith(const std::string& key, Value value, const char* areaName = "martial") {
    Value data = gamePeerData();
    // Walks down from the area through "roles" and the wanderer's entry to "base2" and sets one
    // member there; the rest of the data stays as loaded.
    data.update(areaName, [&](Value& area) {
        area.update("roles", [&](Value& roles) {
            roles.update("qk_wanderer/1", [&](Value& part) { part.update("base2", [&](Value& b) { b.set(key, value); }); });
        });
    });
    return data;
}

// One peer with the wanderer logged in on connection 1 by the constructor. Tests that need a fresh
// purse or a changed start build another one.
class CanWuPeer {
public:
    explicit CanWuPeer(Value data = gamePeerData()) : peer_(std::move(data), "salt") {
        send(testkit::json(R"({"cmd": 9001, "plat_name": "qk_wanderer", "ticket": "t", "s_id": 1})"));
    }
    // Returns all messages in the order sent. A successful command sends its changes first and the
    // reply last, which is why the tests read back() for the result.
    std::vector<Value> send(Value request) {
        request.set("id", ++id_);
        return peertest::exchange(peer_, 1, request);
    }
    // `extra` is raw JSON placed right after the number, so it has to begin with a comma: 24 with
    // `, "z": 2` becomes {"cmd": 24, "z": 2}.
    std::vector<Value> cmd(int n, const char* extra = "") {
        return send(testkit::json("{\"cmd\": " + std::to_string(n) + extra + "}"));
    }
    // Returns a copy, so a role taken before a command remains a snapshot to compare with. The
    // role has to exist, as the result is used without a check.
    gamepeer::Role role() const { return *peer_.role("qk_wanderer", 1); }
    long long base(const char* key) const { return role().record["gBase"][key].asInt64(); }

private:
    GamePeer peer_;
    int id_ = 10;
};

// Finds the first push of that name. Without one it returns an empty reference, on which
// isObject() is false, so a missing push fails the expectation.
ValueRef pushed(const std::vector<Value>& out, const std::string& name) {
    for (const Value& m : out) {
        if (m["push"].asString() == name) return m["value"];
    }
    return ValueRef();
}

TEST(CanWuPeerTest, ACopperDrawTakesItsPriceAndPutsTheGoodsInTheBagBeforeTheReply) {
    // Ten draws cost 90000, less than ten singles at 10000 each. Each round builds its own peer,
    // so the second starts with the full purse.
    for (const auto& [cmd, price, count] : {std::tuple{303, 10000, 1}, std::tuple{304, 90000, 10}}) {
        SCOPED_TRACE(cmd);
        CanWuPeer p;
        const gamepeer::Role before = p.role();
        const std::vector<Value> out = p.cmd(cmd);
        ASSERT_GE(out.size(), 3u);
        const Value& reply = out.back();
        ASSERT_EQ(reply["result"].asInt(-1), 0);
        const ValueRef goods = reply["canWuGoods"];
        ASSERT_EQ(goods.size(), static_cast<size_t>(count));
        EXPECT_TRUE(out[0]["playerData"].isObject());
        EXPECT_TRUE(pushed(out, "g.base2").isObject());
        EXPECT_EQ(p.base("money"), before.record["gBase"]["money"].asInt64() - price);
        // Repeats the bookkeeping on the old bag, adding the goods in reply order. Equality then
        // proves that the bag received exactly what the reply lists and nothing else changed in
        // it.
        Value bag(before.record["bag"]);
        for (size_t i = 0; i < goods.size(); ++i) {
            EXPECT_GT(goods[i]["num"].asInt(), 0);
            bag = gamepeer::bagWith(bag, goods[i]["goodsId"].asInt(), goods[i]["num"].asInt());
        }
        EXPECT_EQ(p.role().record["bag"], bag);
    }
}

TEST(CanWuPeerTest, DrawsRepeatForTheSameRole) {
    CanWuPeer first;
    CanWuPeer second;
    // Two separate peers with equal data and salt must draw the same goods, so the result cannot
    // depend on a random state shared between them.
    EXPECT_EQ(first.cmd(304).back()["canWuGoods"], second.cmd(304).back()["canWuGoods"]);
}

TEST(CanWuPeerTest, TheGoldSingleIsFreeOnceItsTimeHasPassedAndThenCosts) {
    // This time lies far in the past, so the free draw is already due.
    CanWuPeer p(dataWith("canwuCD2", Value(utcTimeText(1'000'000'000))));
    const long long gold = p.base("gold");
    const std::vector<Value> out = p.cmd(305);
    ASSERT_EQ(out.back()["result"].asInt(-1), 0);
    EXPECT_EQ(p.base("gold"), gold);
    const std::optional<long long> next = utcSecondsOf(pushed(out, "g.base2")["canwuCD2"].asString());
    ASSERT_TRUE(next);
    const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now().time_since_epoch()).count();
    // The next free draw is one day (86400 seconds) after the first. The peer read the clock
    // slightly earlier than the test does, hence the tolerance of five seconds.
    EXPECT_NEAR(static_cast<double>(*next), static_cast<double>(now + 86400), 5);

    // The free time now lies a day ahead, so this second draw costs 100 gold.
    ASSERT_EQ(p.cmd(305).back()["result"].asInt(-1), 0);
    EXPECT_EQ(p.base("gold"), gold - 100);
}

TEST(CanWuPeerTest, ShortagesAreRefusedWithTheirTextsAndChangeNothing) {
    {
        CanWuPeer p;  // 860 gold: ten gold draws cost 900
        const gamepeer::Role before = p.role();
        const std::vector<Value> out = p.cmd(306);
        // A refusal is a single message: no change and no push go out with it.
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0]["result"].asInt(), 1);
        EXPECT_EQ(GB2312ToUTF8(out[0]["desp"].asString()), "你的元宝不足!");
        EXPECT_EQ(p.role().record, before.record);
    }
    {
        CanWuPeer p;  // 128000 copper: one ten-draw, not two
        // Leaves 128000 - 90000 = 38000 copper, too little for the second ten-draw.
        ASSERT_EQ(p.cmd(304).back()["result"].asInt(-1), 0);
        EXPECT_EQ(GB2312ToUTF8(p.cmd(304).back()["desp"].asString()), "你的铜钱不足!");
    }
    {
        CanWuPeer p;  // VIP 2
        EXPECT_EQ(GB2312ToUTF8(p.cmd(299).back()["desp"].asString()), "VIP等级不足");
    }
    {
        // With VIP raised to 10 the level check passes, and the command gets as far as the check
        // of the points.
        CanWuPeer p(dataWith("vip", Value(10), "commerce"));  // no "yue" points
        EXPECT_EQ(GB2312ToUTF8(p.cmd(299).back()["desp"].asString()), "你的阅历值不足!");
    }
}

TEST(CanWuPeerTest, TheSchoolIsChosenOnce) {
    {
        CanWuPeer p;  // the wanderer has chosen the sword
        const std::vector<Value> out = p.cmd(24, R"(, "z": 2)");
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(GB2312ToUTF8(out[0]["desp"].asString()), "你已经选择过兵器了");
        EXPECT_EQ(p.role().base2["zhiye"].asInt(), 1);
    }
    // A value of 0 means that no school has been chosen yet.
    CanWuPeer p(dataWith("zhiye", Value(0)));
    // A 3 is refused, and so is "2" as a string, although the number 2 is valid. Neither uses up
    // the choice, since the proper request after them succeeds.
    EXPECT_EQ(p.cmd(24, R"(, "z": 3)").back()["result"].asInt(), 1);
    EXPECT_EQ(p.cmd(24, R"(, "z": "2")").back()["result"].asInt(), 1);
    const std::vector<Value> out = p.cmd(24, R"(, "z": 2)");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(pushed(out, "g.base2")["zhiye"].asInt(), 2);
    EXPECT_EQ(out[1]["result"].asInt(-1), 0);
    EXPECT_EQ(GB2312ToUTF8(out[1]["desp"].asString()), "你选择了刀");
    EXPECT_EQ(p.role().base2["zhiye"].asInt(), 2);
    EXPECT_EQ(GB2312ToUTF8(p.cmd(24, R"(, "z": 1)").back()["desp"].asString()), "你已经选择过兵器了");
}

}  // namespace
}  // namespace vek
