// The game-server peer's martial contest: the multiple and opening text, the entry with its fee
// from the client's table, the match at once or after a retry with the opponent's record, the
// notice and the streamed fight, the give-up, the tops with the role placed by its score, and
// the refusals.

#include <gtest/gtest.h>

#include <functional>

#include "host/services/text/TextConversion.h"
#include "peers/game/GamePeer.h"
#include "peers/game/GamePeerData.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

// The role accessors look the role up under this account on server 1 and dereference the result at
// once, so it must be the account that the base class logs in.
constexpr const char* kName = "qk_wanderer";

// Each call reads the data folder again, so an edit reaches only the peer built from that result.
// The edit sees the contest block alone; without one the shipped values stand.
Value peerData(const std::function<void(Value& contest)>& edit = {}) {
    Value data = peertest::gamePeerData();
    if (edit) data.update("competitive", [&](Value& competitive) { competitive.update("contest", edit); });
    return data;
}

// The accessors ask the peer for its present role at each call. A number wanted as a starting
// point must therefore be read before the request that changes it.
class ContestPeer : public peertest::WandererPeer {
public:
    explicit ContestPeer(Value data = peerData()) : WandererPeer(std::move(data)) {}
    Value role() const { return peer_.role(kName, 1)->record; }
    Value contest() const { return peer_.role(kName, 1)->state["competitive"]["contest"]; }
    int wudou() const { return peer_.role(kName, 1)->base2["wudou"].asInt(); }
};

// The index of the first message with `member`; -1 when none.
int indexOf(const std::vector<Value>& out, const char* member) {
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i].has(member)) return static_cast<int>(i);
    }
    // Zero is a valid position, so absence needs a negative number: tests check for -1 to show
    // that nothing was sent, and for at least 0 to show that something was.
    return -1;
}

TEST(ContestPeer, TheMultipleAndOpeningText) {
    ContestPeer p;
    const Value info = p.ask(R"({"cmd": 507})");
    // The fallback of -1 keeps a reply without a result from passing as the success value 0.
    EXPECT_EQ(info["result"].asInt(-1), 0);
    EXPECT_DOUBLE_EQ(info["rate"].asDouble(), 2.0);
    // Texts travel in GB2312 while the literals here are UTF-8, so the text is converted before it
    // is compared.
    EXPECT_EQ(GB2312ToUTF8(info["openDesc"].asString()), "每日12:00-14:00、19:00-23:00开放");
}

TEST(ContestPeer, AnEntryMatchedAtOnceTakesTheFeeThenSendsTheOpponentTheNoticeAndTheFight) {
    ContestPeer p;
    // Read before the entry, since the fee and the prize are both booked by the time send returns.
    const int money = p.role()["gBase"]["money"].asInt();
    const std::vector<Value> out = p.send(R"({"cmd": 500, "pid": 1})");
    const int reply = indexOf(out, "id");
    ASSERT_GE(reply, 0);
    EXPECT_EQ(out[static_cast<size_t>(reply)]["result"].asInt(-1), 0);
    EXPECT_EQ(out[static_cast<size_t>(reply)]["searchTime"].asInt(), 5);
    // The change first, the reply, then the match in order.
    EXPECT_LT(indexOf(out, "playerData"), reply);
    // The three positions are compared as a chain, reply before opponent before notice before
    // records. A message that never came has position -1 and breaks the chain as well.
    const int enemy = indexOf(out, "enemyInfo");
    const int notice = indexOf(out, "notice");
    const int records = indexOf(out, "fightRecord");
    EXPECT_GT(enemy, reply);
    EXPECT_GT(notice, enemy);
    EXPECT_GT(records, notice);
    EXPECT_EQ(out[static_cast<size_t>(notice)]["notice"].asString(), "g.wdBegin");
    const Value opponent = out[static_cast<size_t>(enemy)]["enemyInfo"];
    EXPECT_EQ(GB2312ToUTF8(opponent["player"].asString()), "令狐冲.s1");
    EXPECT_EQ(opponent["lev"].asInt(), 24);
    EXPECT_EQ(opponent["head"].asInt(), 5);
    EXPECT_EQ(opponent["zhiye"].asInt(), 1);
    EXPECT_EQ(out[static_cast<size_t>(records)]["fightRecord"]["s"].asInt(), 10);  // the set-up first

    // The streamed fight closes the answer, so the last message is its finish record. Its results
    // are keyed by the full player name, server suffix included.
    const Value fo = out.back()["fightRecord"]["fo"];
    EXPECT_EQ(out.back()["fightRecord"]["s"].asInt(), 5);
    EXPECT_EQ(fo["fType"].asInt(), 16);
    // The key is taken from the role itself and stays in GB2312; a converted name would not find
    // the entry.
    const Value mine = fo[p.role()["gRole"]["player"].asString()];
    ASSERT_TRUE(mine.isObject());
    EXPECT_EQ(GB2312ToUTF8(p.role()["gRole"]["player"].asString()), "逍遥子.s1");
    EXPECT_EQ(mine["win"].asInt(), 1);
    EXPECT_EQ(mine["star"].asInt(), 3);
    EXPECT_EQ(mine["health"].asInt(), 420);
    EXPECT_EQ(mine["maxHealth"].asInt(), 600);
    EXPECT_EQ(mine["money"].asInt(), 3000);
    EXPECT_EQ(mine["gold"].asInt(), 0);
    EXPECT_EQ(mine["score"].asInt(), 10);

    // Fee 2000 taken, 3000 won; 30 contest points; the scores go on.
    EXPECT_EQ(p.role()["gBase"]["money"].asInt(), money - 2000 + 3000);
    // The wanderer starts with 420 points, and a win adds 30.
    EXPECT_EQ(p.wudou(), 450);
    // The weekly score goes from 500 to 510 and the daily one from 0 to 10, both by the 10 that
    // the finish record reports.
    EXPECT_EQ(p.contest()["score"].asInt(), 510);
    EXPECT_EQ(p.contest()["dailyScore"].asInt(), 10);
    EXPECT_EQ(p.peer_.counts().fightsStreamed, 1);
}

TEST(ContestPeer, AMatchAfterARetryChargesTheSearchOnce) {
    // With a match on the second try, the first entry must come back without an opponent. Zero
    // search seconds let the test repeat the entry straight away.
    ContestPeer p(peerData([](Value& c) { c.set("match_on_try", 2).set("search_seconds", 0); }));
    const int gold = p.role()["gBase"]["gold"].asInt();
    const std::vector<Value> first = p.send(R"({"cmd": 500, "pid": 2})");
    EXPECT_EQ(indexOf(first, "enemyInfo"), -1);
    EXPECT_EQ(indexOf(first, "fightRecord"), -1);
    // The 20 gold is due when the search opens, not when an opponent is found.
    EXPECT_EQ(p.role()["gBase"]["gold"].asInt(), gold - 20);

    // The same request continues the open search, so only the prize moves the gold: 20 paid and 30
    // won leave it 10 above the start.
    const std::vector<Value> retry = p.send(R"({"cmd": 500, "pid": 2})");
    EXPECT_GE(indexOf(retry, "enemyInfo"), 0);
    // Its opponent's stream is a win: 30 gold won, the gold arena's score change.
    EXPECT_EQ(p.role()["gBase"]["gold"].asInt(), gold - 20 + 30);
    EXPECT_EQ(retry.back()["fightRecord"]["fo"][p.role()["gRole"]["player"].asString()]["score"].asInt(), 30);

    // Given up, a search is paid again.
    p.send(R"({"cmd": 500, "pid": 2})");
    // The match ended the earlier search, so the entry before this line paid 20 for a new one.
    // Giving that up makes the next entry pay 20 again, which leaves the gold 30 below its level
    // after the win.
    EXPECT_EQ(p.ask(R"({"cmd": 501})")["result"].asInt(-1), 0);
    p.send(R"({"cmd": 500, "pid": 2})");
    EXPECT_EQ(p.role()["gBase"]["gold"].asInt(), gold - 20 + 30 - 20 - 20);
}

TEST(ContestPeer, ALostFightCostsScoreAndEarnsFewerPoints) {
    ContestPeer p;
    p.send(R"({"cmd": 500, "pid": 1})");  // the first opponent: a win
    // Read after the first fight, so that the difference below is the second entry's fee alone:
    // 2000 gone and nothing won.
    const int money = p.role()["gBase"]["money"].asInt();
    const std::vector<Value> out = p.send(R"({"cmd": 500, "pid": 1})");  // the second: a loss
    const Value mine = out.back()["fightRecord"]["fo"][p.role()["gRole"]["player"].asString()];
    EXPECT_EQ(mine["win"].asInt(), 0);
    EXPECT_EQ(mine["money"].asInt(), 0);
    EXPECT_EQ(mine["score"].asInt(), -10);
    EXPECT_EQ(p.role()["gBase"]["money"].asInt(), money - 2000);
    // The win's 10 and the loss's 10 cancel out, in the weekly score from 500 and in the daily one
    // from 0.
    EXPECT_EQ(p.contest()["score"].asInt(), 500);
    EXPECT_EQ(p.contest()["dailyScore"].asInt(), 0);
    // A loss still earns 10 points where a win earns 30, so 420 becomes 460.
    EXPECT_EQ(p.wudou(), 420 + 30 + 10);
}

TEST(ContestPeer, TheTopsPlaceTheRoleByItsScore) {
    ContestPeer p;
    const Value week = p.ask(R"({"cmd": 505})");
    EXPECT_EQ(week["result"].asInt(-1), 0);
    // Four sample scores lie above 500 and one below, which puts the role fifth of six.
    EXPECT_EQ(week["myRank"].asInt(), 5);  // 1880 1620 1400 900 | 500 | 300
    EXPECT_EQ(week["myScore"].asInt(), 500);
    ASSERT_EQ(week["list"].size(), 6u);
    EXPECT_EQ(GB2312ToUTF8(week["list"][0]["player"].asString()), "独孤求败.s1");
    EXPECT_EQ(GB2312ToUTF8(week["list"][4]["player"].asString()), "逍遥子.s1");
    // Neighbours are compared from the second row on; equal scores are allowed, as the daily top
    // has a tie.
    for (size_t i = 1; i < week["list"].size(); ++i) {
        EXPECT_GE(week["list"][i - 1]["score"].asInt(), week["list"][i]["score"].asInt());
    }

    p.send(R"({"cmd": 500, "pid": 2})");  // a win in the gold arena: 30 both ways
    const Value day = p.ask(R"({"cmd": 506})");
    EXPECT_EQ(day["myScore"].asInt(), 30);
    // On equal scores the sample row stays ahead, so 30 points give fifth place and not fourth.
    EXPECT_EQ(day["myRank"].asInt(), 5);  // 120 90 60 30, the role's 30 after it, 0
    EXPECT_EQ(GB2312ToUTF8(day["list"][1]["player"].asString()), "独孤求败.s1");
}

TEST(ContestPeer, Refusals) {
    ContestPeer p;
    // The arena is missing, sent as text, or a number other than the two arenas used above.
    for (const char* request : {R"({"cmd": 500})", R"({"cmd": 500, "pid": "1"})", R"({"cmd": 500, "pid": 3})"}) {
        SCOPED_TRACE(request);
        EXPECT_EQ(p.ask(request)["result"].asInt(0), 1);
    }
    Value data = peertest::gamePeerData();
    // The nested updates change two members of this role's gBase and leave its other members in
    // place. Each amount is one short of its fee: 19 of 20 gold and 1999 of 2000 money.
    data.update("commerce", [](Value& commerce) {
        commerce.update("roles", [](Value& roles) {
            roles.update("qk_wanderer/1", [](Value& role) {
                role.update("player", [](Value& player) {
                    player.update("gBase", [](Value& base) { base.set("gold", 19).set("money", 1999); });
                });
            });
        });
    });
    ContestPeer poor(std::move(data));
    EXPECT_EQ(GB2312ToUTF8(poor.ask(R"({"cmd": 500, "pid": 2})")["desp"].asString()), "元宝不足");
    EXPECT_EQ(GB2312ToUTF8(poor.ask(R"({"cmd": 500, "pid": 1})")["desp"].asString()), "铜钱不足");
    // A refused entry takes nothing, not even the part the role could pay.
    EXPECT_EQ(poor.role()["gBase"]["gold"].asInt(), 19);
}

TEST(ContestPeer, TheDataCheckNamesWhatIsMissing) {
    // Runs the competitive area's own check on the edited block and gives back its text, without
    // building a peer.
    const auto fault = [](const std::function<void(Value&)>& edit) {
        Value data = peerData(edit)["competitive"];
        for (const gamepeer::Area& area : gamepeer::areas()) {
            if (std::string(area.name) == "competitive") return area.checkData(data);
        }
        // Should the area be renamed, this text makes the check of unedited data fail instead of
        // passing unnoticed.
        return std::string("no competitive area");
    };
    EXPECT_EQ(fault({}), "");
    // Only the member's name is looked for, so the rest of the message may be reworded freely.
    EXPECT_NE(fault([](Value& c) { c.set("opponents", 1); }).find("opponents"), std::string::npos);
    EXPECT_NE(fault([](Value& c) { c.set("match_on_try", -1); }).find("match_on_try"), std::string::npos);
    EXPECT_NE(fault([](Value& c) { c.set("tops", Value::array().append(Value::object())); }).find("top entry"),
              std::string::npos);
}

}  // namespace
}  // namespace vek
