// The game-server peer's faction activities and ranking lists: incense (15) with its daily
// limit, the rivals (230), the challenge run the server streams (231, 232, 233), the event log
// (215) and the three ranking lists (335, 336, 337).

#include <gtest/gtest.h>

#include <algorithm>

#include "host/services/text/TextConversion.h"
#include "peers/common/TimeText.h"
#include "peers/game/GamePeer.h"
#include "peers/game/GamePeerData.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

// Runs two sessions against one peer, a faction leader and a player without a faction, so that
// most commands can be tried from both sides. Requests go through askAll, which returns every
// message, while ask picks out the reply by its "id" and finishOf picks the end of a streamed
// fight. The peer keeps state between requests within a test: incense uses up a daily limit,
// raises prestige and writes to the log, and a challenge run moves from 231 through repeated 232
// to 233. The order of calls inside a test is therefore part of what it checks.
constexpr int kLeader = 1;  // the wanderer, leader of the level-2 faction 天剑盟
constexpr int kLoner = 2;   // no faction

// Text travels in GB2312 while these sources are UTF-8, so names are converted on the way in and
// replies on the way out.
std::string gb(const std::string& utf8) { return UTF8ToGB2312(utf8); }
std::string utf8(ValueRef text) { return GB2312ToUTF8(text.asString()); }

// The sample data, the second fight of a run lost when `loseSecond`.
Value activityData(bool loseSecond) {
    Value all = peertest::gamePeerData();
    all.update("social", [&](Value& social) {
        social.update("roles", [](Value& roles) {
            // The loner is added whatever the flag says. The entry names no faction, which is what
            // the refusals for this session depend on.
            roles.set("qk_loner/1", testkit::json(R"({"name": "丙", "player": {"gBase": {"gold": 10}}})"));
        });
        if (!loseSecond) return;
        social.update("activities", [](Value& a) {
            a.update("challenge", [](Value& c) {
                // Builds a new array with the fight at index 1 switched to the "lose" stream and
                // the others carried over in order. The order must stay, since it decides which
                // fight of the run is lost.
                Value fights = Value::array();
                for (size_t i = 0; i < c["fights"].size(); ++i) {
                    Value fight(c["fights"][i]);
                    if (i == 1) fight.set("stream", "lose");
                    fights.append(fight);
                }
                c.set("fights", fights);
            });
        });
    });
    return all;
}

// Logs both roles in before each test body, so every test starts with two live sessions on a new
// peer. The flag lets a derived fixture choose the data, which has to be settled before peer_ is
// built.
class SocialActivities : public ::testing::Test {
protected:
    explicit SocialActivities(bool loseSecond = false) : peer_(activityData(loseSecond), "salt") {
        send(kLeader, peertest::loginRequest("qk_wanderer"));
        send(kLoner, peertest::loginRequest("qk_loner"));
    }
    std::vector<Value> send(int session, const Value& request) { return peertest::exchange(peer_, session, request); }
    std::vector<Value> askAll(int session, int cmd, Value members = Value::object()) {
        members.set("cmd", cmd);
        members.set("id", 80);
        members.set("cid", 2005);
        return send(session, members);
    }
    Value ask(int session, int cmd, Value members = Value::object()) {
        // Streamed fight records carry no "id", so the first message that has one is the reply. A
        // null Value comes back when there is none.
        for (const Value& m : askAll(session, cmd, std::move(members))) {
            if (m.has("id")) return m;
        }
        return Value();
    }
    // The finish record's "fo" of a streamed fight; null when the messages hold none.
    static Value finishOf(const std::vector<Value>& messages) {
        for (const Value& m : messages) {
            // A record whose "s" is 5 closes the fight. Messages without a fight record read as -1
            // and are passed over.
            if (m["fightRecord"]["s"].asInt(-1) == 5) return Value(m["fightRecord"]["fo"]);
        }
        return Value();
    }
    // Collects from both "groups", used by the rivals reply, and "rank", used by the ranking
    // lists. A reply with only one of them gives just its own names.
    std::vector<std::string> names(const Value& reply, const char* member) {
        std::vector<std::string> out;
        for (size_t i = 0; i < reply["groups"].size(); ++i) out.push_back(utf8(reply["groups"][i][member]));
        for (size_t i = 0; i < reply["rank"].size(); ++i) out.push_back(utf8(reply["rank"][i][member]));
        return out;
    }
    GamePeer peer_;
};

TEST_F(SocialActivities, IncenseAnswersWithItsOfferingsTextUntilTheDailyLimit) {
    const char* texts[] = {"进香成功，帮派声望+10，个人贡献+5", "进香成功，帮派声望+30，个人贡献+15",
                           "进香成功，帮派声望+100，个人贡献+50"};
    for (int type = 0; type < 3; ++type) {
        const Value reply = ask(kLeader, 15, Value::object().set("type", type));
        EXPECT_EQ(reply["result"].asInt(-1), 0) << type;
        EXPECT_EQ(utf8(reply["desp"]), texts[type]);
    }
    // The three offerings above used up the day's allowance, so a fourth is refused even for a
    // valid type.
    EXPECT_EQ(utf8(ask(kLeader, 15, Value::object().set("type", 0))["desp"]), "今日进香次数已用完");
    // The allowance is already spent, yet the answer is about the unknown type: that check comes
    // before the daily limit.
    EXPECT_EQ(utf8(ask(kLeader, 15, Value::object().set("type", 3))["desp"]), "没有这种香");
    EXPECT_EQ(utf8(ask(kLoner, 15, Value::object().set("type", 0))["desp"]), "你还没有加入帮会");
    // The offerings raised the faction's prestige.
    const Value groups = ask(kLeader, 337);
    EXPECT_EQ(utf8(groups["rank"][1]["groupname"]), "天剑盟");
    // The three offerings add 140 to the starting 2600, which makes 2740 and leaves the faction in
    // second place.
    EXPECT_EQ(groups["rank"][1]["prestige"].asInt(), 2600 + 10 + 30 + 100);
}

TEST_F(SocialActivities, RivalsAreTheOtherFactionsOfLevelTwoOrMoreByPrestige) {
    const Value rivals = ask(kLeader, 230);
    EXPECT_EQ(rivals["result"].asInt(-1), 0);
    EXPECT_EQ(names(rivals, "groupname"), (std::vector<std::string>{"铁剑门", "青城派"}));
    EXPECT_EQ(rivals["groups"][0]["level"].asInt(), 3);
    EXPECT_EQ(rivals["groups"][0]["members"].asInt(), 2);
    // A player with no faction has none to leave out, so the wanderer's own appears as well, in
    // its place by prestige.
    EXPECT_EQ(names(ask(kLoner, 230), "groupname"), (std::vector<std::string>{"铁剑门", "天剑盟", "青城派"}));
}

TEST_F(SocialActivities, ARunStreamsFiveFightsWithTheLootSoFarThenRefusesASixth) {
    // All three refusals come before any run exists: the leader's own faction as target, a player
    // without a faction, and a next fight with nothing begun.
    EXPECT_EQ(utf8(ask(kLeader, 231, Value::object().set("enemy", gb("天剑盟")))["desp"]), "该帮派不能挑战");
    EXPECT_EQ(utf8(ask(kLoner, 231, Value::object().set("enemy", gb("青城派")))["desp"]), "你还没有加入帮会");
    EXPECT_EQ(utf8(ask(kLeader, 232)["desp"]), "没有进行中的拜山门");

    const std::vector<Value> first = askAll(kLeader, 231, Value::object().set("enemy", gb("青城派")));
    // Guards the fixed positions read below: the reply at 0 and the opening record at 1.
    ASSERT_GT(first.size(), 3u);
    EXPECT_EQ(first.front()["result"].asInt(-1), 0) << "the reply goes before the stream";
    EXPECT_EQ(first[1]["fightRecord"]["s"].asInt(), 10);
    EXPECT_EQ(finishOf(first), testkit::json(R"({"fType": 2, "health": 1080, "maxHealth": 1200, "star": 3,
        "totalLoot": {"exploit": 10, "money": 2000, "prestige": 20}, "win": 1})"));

    const Value second = finishOf(askAll(kLeader, 232));
    // The loot is a running total, not this fight's share: a second 2000 on top of the first gives
    // 4000.
    EXPECT_EQ(second["totalLoot"], testkit::json(R"({"exploit": 20, "money": 4000, "prestige": 40})"));
    EXPECT_EQ(second["health"].asInt(), 900);
    for (int n = 3; n <= 5; ++n) EXPECT_EQ(finishOf(askAll(kLeader, 232))["fType"].asInt(), 2) << n;
    // Five fights exhaust the run but do not close it. Only after 233 does the same request report
    // that no run is going on.
    EXPECT_EQ(utf8(ask(kLeader, 232)["desp"]), "本次拜山门已挑战五场");
    EXPECT_EQ(ask(kLeader, 233)["result"].asInt(-1), 0);
    EXPECT_EQ(utf8(ask(kLeader, 232)["desp"]), "没有进行中的拜山门");
    EXPECT_EQ(ask(kLeader, 233)["result"].asInt(-1), 0) << "ending no run is answered too";
}

class SocialActivitiesLost : public SocialActivities {
protected:
    // Builds the peer from data in which the second fight is lost.
    SocialActivitiesLost() : SocialActivities(true) {}
};

TEST_F(SocialActivitiesLost, ALostFightEndsTheRunsGoingOn) {
    askAll(kLeader, 231, Value::object().set("enemy", gb("铁剑门")));
    // The 231 request already fought the first battle, so this 232 is the second one, the loss.
    const Value lost = finishOf(askAll(kLeader, 232));
    EXPECT_EQ(lost["win"].asInt(-1), 0);
    EXPECT_EQ(lost["health"].asInt(-1), 0);
    EXPECT_EQ(lost["star"].asInt(-1), 0);
    EXPECT_EQ(lost["totalLoot"]["money"].asInt(), 2000) << "a lost fight adds nothing";
    // The refusal names the defeat, which differs from the text given when no run was ever
    // started.
    const Value refused = ask(kLeader, 232);
    EXPECT_EQ(refused["result"].asInt(-1), 1);
    EXPECT_EQ(utf8(refused["desp"]), "挑战失败，本次拜山门已结束");
}

TEST_F(SocialActivities, TheLogShowsTheNewestEntryFirst) {
    ask(kLeader, 15, Value::object().set("type", 1));
    const Value log = ask(kLeader, 215);
    EXPECT_EQ(log["result"].asInt(-1), 0);
    // The incense just offered adds one entry to the two already there, and it must come first.
    ASSERT_EQ(log["events"].size(), 3u);
    EXPECT_EQ(utf8(log["events"][0]["cont"]), "逍遥子进香，帮派声望+30");
    EXPECT_EQ(utf8(log["events"][2]["cont"]), "萧远山升为副帮主");
    EXPECT_EQ(utf8(log["events"][2]["strDate"]), "2026-12-25 20:15:00");
    EXPECT_EQ(utf8(ask(kLoner, 215)["desp"]), "你还没有加入帮会");
}

TEST_F(SocialActivities, RankingListsAreValidForHalfAnHourAndListTheRole) {
    // The clock is read on both sides of the requests, so the expected time is a range and a
    // second ticking over in between does no harm.
    const long long before = unixNow();
    const Value power = ask(kLeader, 336);
    const Value level = ask(kLeader, 335);
    const Value groups = ask(kLeader, 337);
    const long long after = unixNow();
    for (const Value* reply : {&power, &level, &groups}) {
        const std::string cd = (*reply)["cd"].asString();
        // The times are compared as text. This works because the format has fixed width and runs
        // from year down to second. 1800 seconds is the half hour.
        EXPECT_GE(cd, utcTimeText(before + 1800));
        EXPECT_LE(cd, utcTimeText(after + 1800));
    }
    const std::vector<std::string> byLevel = names(level, "player");
    EXPECT_NE(std::find(byLevel.begin(), byLevel.end(), "逍遥子.s1"), byLevel.end());
    EXPECT_NE(std::find(byLevel.begin(), byLevel.end(), "丙.s1"), byLevel.end()) << "logged-in roles are listed";
    // Starts at 1 so each row can be compared with the one before it. Equal levels are allowed,
    // and ranks count from one: index 1 has rank 2.
    for (size_t i = 1; i < level["rank"].size(); ++i) {
        EXPECT_GE(level["rank"][i - 1]["lev"].asInt(), level["rank"][i]["lev"].asInt());
        EXPECT_EQ(level["rank"][i]["rank"].asInt(), static_cast<int>(i + 1));
    }
    const std::vector<std::string> byPower = names(power, "player");
    EXPECT_NE(std::find(byPower.begin(), byPower.end(), "逍遥子.s1"), byPower.end());
    EXPECT_EQ(names(groups, "groupname"), (std::vector<std::string>{"铁剑门", "天剑盟", "青城派"}));
    EXPECT_EQ(utf8(groups["rank"][1]["leader"]), "逍遥子.s1");
}

}  // namespace
}  // namespace vek
