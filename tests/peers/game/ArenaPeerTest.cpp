// The game-server peer's arena: the info, the batches, the top list and records, and a
// challenge that streams a server-run fight ending in the arena's finish record.

#include <gtest/gtest.h>

#include "host/services/text/TextConversion.h"
#include "peers/game/GamePeer.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

// Gives each test a new peer with the wanderer already logged in on connection 1, so ranks, tries
// and gold start from the same data whatever ran before.
class ArenaPeer : public ::testing::Test {
protected:
    ArenaPeer() : peer_(data(), "salt") {}
    void SetUp() override {
        ASSERT_EQ(ask(R"({"cmd": 9001, "plat_name": "qk_wanderer", "ticket": "t", "s_id": 1})")["result"].asInt(-1), 0);
    }
    // Static, so that the constructor can call it before any member exists. ASSERT macros only
    // work in functions returning void, so a failed load is reported with EXPECT and an empty
    // object is returned.
    static Value data() {
        std::string error;
        const std::optional<Value> d = GamePeer::readData(GamePeer::defaultDataDir(), error);
        EXPECT_TRUE(d) << error;
        return d ? *d : Value::object();
    }
    // Gives the request the next id and returns every message it caused, in order. Afterwards id_
    // still holds this request's id, which ask() and the tests use to recognise the reply.
    std::vector<Value> send(const std::string& json) {
        Value request = testkit::json(json);
        request.set("id", ++id_);
        std::vector<Value> out;
        for (const std::string& text : peer_.handle(1, request.toCompactString())) out.push_back(testkit::json(text));
        return out;
    }
    // Picks the reply by its id and passes over the other messages; gives an empty value when
    // nothing answers.
    Value ask(const std::string& json) {
        for (const Value& message : send(json)) {
            if (message["id"].asInt() == id_) return message;
        }
        return Value();
    }
    static std::vector<int> ranks(ValueRef list) {
        std::vector<int> out;
        for (size_t i = 0; i < list.size(); ++i) out.push_back(list[i]["rank"].asInt());
        return out;
    }

    GamePeer peer_;
    int id_ = 0;
};

TEST_F(ArenaPeer, TheInfoGivesTheOwnBlockTheRankRewardAndTheNearestOpponentsAbove) {
    const Value info = ask(R"({"cmd": 470})");
    EXPECT_EQ(info["result"].asInt(-1), 0);
    EXPECT_EQ(info["player"]["rank"].asInt(), 42);
    EXPECT_EQ(info["player"]["maxRank"].asInt(), 40);
    EXPECT_EQ(GB2312ToUTF8(info["player"]["player"].asString()), "逍遥子.s1");
    EXPECT_EQ(info["award"], testkit::json(R"({"rank": 42, "gold": 80, "money": 20000, "prestige": 200})"));
    EXPECT_EQ(info["count"].asInt(), 5);
    EXPECT_EQ(info["cdGold"].asInt(), 20);
    EXPECT_EQ(info["buyGold"].asInt(), 30);
    EXPECT_TRUE(info["cd"].isNull());
    // The three closest ranks above 42, nearest first.
    EXPECT_EQ(ranks(info["enemys"]), (std::vector<int>{38, 35, 31}));
    EXPECT_EQ(GB2312ToUTF8(info["enemys"][0]["player"].asString()), "仪琳.s1");

    // Batches go round the opponents above.
    EXPECT_EQ(ranks(ask(R"({"cmd": 471})")["enemys"]), (std::vector<int>{24, 15, 8}));
    // Eight opponents in batches of three: 38, 35, 31, then 24, 15, 8, then only 3 and 1 remain.
    // The next request begins at the first batch again.
    EXPECT_EQ(ranks(ask(R"({"cmd": 471})")["enemys"]), (std::vector<int>{3, 1}));
    EXPECT_EQ(ranks(ask(R"({"cmd": 471})")["enemys"]), (std::vector<int>{38, 35, 31}));

    const Value records = ask(R"({"cmd": 473})");
    ASSERT_EQ(records["list"].size(), 3u);
    // The fight scene's loaded notice is acknowledged.
    EXPECT_EQ(ask(R"({"cmd": 55})")["result"].asInt(-1), 0);
    EXPECT_EQ(GB2312ToUTF8(records["list"][0]["p"].asString()), "田伯光.s4");
    EXPECT_TRUE(records["list"][0]["t"].isNumber());
}

TEST_F(ArenaPeer, AWonChallengeStreamsItsFightSwapsTheRanksAndTakesATryAndTheCooldown) {
    // Kept in the peer's own GB2312 bytes, so that it can be sent back as the target and compared
    // later without converting.
    const std::string name = ask(R"({"cmd": 470})")["enemys"][0]["player"].asString();
    const int goldBefore = peer_.role("qk_wanderer", 1)->record["gBase"]["gold"].asInt();
    Value challenge = Value::object();
    challenge.set("cmd", 479).set("enemyName", name);
    const std::vector<Value> out = send(challenge.toCompactString());
    // Guards the fixed positions read below and makes sure the last message is a different one
    // from the first three.
    ASSERT_GT(out.size(), 3u);
    // The new best rank's gold as a change, the reply, then the fight.
    EXPECT_EQ(out[0]["playerData"]["gBase"]["gold"].asInt(), goldBefore + 4);
    EXPECT_EQ(out[1]["id"].asInt(), id_);
    EXPECT_EQ(out[1]["result"].asInt(-1), 0);
    EXPECT_EQ(out[2]["fightRecord"]["s"].asInt(), 10);
    const ValueRef fo = out.back()["fightRecord"]["fo"];
    EXPECT_EQ(fo["fType"].asInt(), 10);
    EXPECT_EQ(fo["win"].asInt(), 1);
    EXPECT_EQ(fo["star"].asInt(), 3);
    EXPECT_EQ(fo["health"].asInt(), 420);
    EXPECT_EQ(fo["maxHealth"].asInt(), 600);
    // "up" counts from the best rank so far, 40 - 38 = 2, not from the current rank 42. The 4 gold
    // is the same amount that the first message added.
    EXPECT_EQ(fo["rank"], testkit::json(R"({"gold": 4, "newMaxRank": 38, "oldMaxRank": 40, "rank": 38, "up": 2})"));

    const Value info = ask(R"({"cmd": 470})");
    EXPECT_EQ(info["player"]["rank"].asInt(), 38);
    EXPECT_EQ(info["player"]["maxRank"].asInt(), 38);
    EXPECT_EQ(info["count"].asInt(), 4);
    EXPECT_TRUE(info["cd"].isString());
    const Value top = ask(R"({"cmd": 472})");
    // The list's size stands for "not found", so the ASSERT_LT checks below fail before a missing
    // entry is used as an index.
    size_t mine = top["list"].size(), theirs = top["list"].size();
    for (size_t i = 0; i < top["list"].size(); ++i) {
        if (GB2312ToUTF8(top["list"][i]["player"].asString()) == "逍遥子.s1") mine = i;
        if (top["list"][i]["player"].asString() == name) theirs = i;
    }
    ASSERT_LT(mine, top["list"].size());
    ASSERT_LT(theirs, top["list"].size());
    EXPECT_EQ(top["list"][mine]["rank"].asInt(), 38);
    // The two have swapped: the beaten opponent now holds the player's former rank 42.
    EXPECT_EQ(top["list"][theirs]["rank"].asInt(), 42);
    const Value records = ask(R"({"cmd": 473})");
    EXPECT_EQ(records["list"][0]["p"].asString(), name);
    EXPECT_EQ(records["list"][0]["w"].asInt(), 1);
    // Here the whole climb counts, 42 - 38 = 4, unlike "up" in the finish record.
    EXPECT_EQ(records["list"][0]["u"].asInt(), 4);

    // The cooldown runs: the next challenge is refused, and so is clearing it below VIP 3.
    const struct {
        std::string request;
        const char* desp;
    } refusals[] = {
        {challenge.toCompactString(), "挑战冷却中"},
        {R"({"cmd": 479, "enemyName": "nobody.s1"})", "对手不存在"},
        {R"({"cmd": 479})", "请求参数错误：enemyName"},
        {R"({"cmd": 474})", "vip3以及以上才能清除cd时间"},
        {R"({"cmd": 475})", "还有剩余挑战次数"},
    };
    // A missing or unknown name gets its own text although the cooldown is running, so the target
    // is checked first. The first request names a real opponent and therefore gets as far as the
    // cooldown. Buying tries is refused because four are left.
    for (const auto& r : refusals) {
        const Value answer = ask(r.request);
        EXPECT_EQ(answer["result"].asInt(), 1) << r.request;
        EXPECT_EQ(GB2312ToUTF8(answer["desp"].asString()), r.desp) << r.request;
    }
    // None of the refused requests used up a try.
    EXPECT_EQ(ask(R"({"cmd": 470})")["count"].asInt(), 4);
}

}  // namespace
}  // namespace vek
