// The game-server peer's faction members and join requests (10, 11, 13, 14, 19), the player
// card (60), friends and friend requests (203 to 209) and stamina (460, 461), with the friends'
// pushes at login and after each change.

#include <gtest/gtest.h>

#include <algorithm>

#include "host/services/text/TextConversion.h"
#include "peers/game/GamePeer.h"
#include "peers/game/GamePeerData.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

// Checks a faction's officers at work and a role's friends, with the leader and one plain member
// logged in to the same GamePeer. askAll() returns the complete answer to a command, ask() its
// last message, the reply, and pushed() picks a named value out of the messages around it. The
// tests follow counters from the sample data through a chain of commands, so each expected number
// depends on the steps before it. Names are compared in their GB2312 form with the ".s1" ending,
// refusal texts after decoding to UTF-8.
constexpr int kLeader = 1;  // the wanderer, leader of 天剑盟 (level 2, five members)
constexpr int kMember = 2;  // a plain member of 天剑盟

std::string gb(const std::string& utf8) { return UTF8ToGB2312(utf8); }
// Player names on the wire end in ".s1". Only the part before it needs converting, as the ending
// is ASCII and has the same bytes in GB2312.
std::string s1(const std::string& utf8) { return gb(utf8) + ".s1"; }

// Adds one plain member to the sample. The faction id in the role's state and the entry in the
// faction's members list describe the same membership and must agree.
Value peerData() {
    Value all = peertest::gamePeerData();
    all.update("social", [](Value& social) {
        social.update("roles", [](Value& roles) {
            roles.set("qk_member/1", testkit::json(R"({"name": "乙", "state": {"faction": "1"}})"));
        });
        social.update("factions", [](Value& factions) {
            factions.update("1", [](Value& faction) {
                faction.update("members", [](Value& members) {
                    members.append(testkit::json(R"({"player": "qk_member/1", "position": 1})"));
                });
            });
        });
    });
    return all;
}

class SocialFriends : public ::testing::Test {
protected:
    // The leader logs in first and its messages are kept, since the pushes sent at login are
    // themselves under test.
    SocialFriends() : peer_(peerData(), "salt") {
        loginReply_ = send(kLeader, peertest::loginRequest("qk_wanderer"));
        send(kMember, peertest::loginRequest("qk_member"));
    }
    std::vector<Value> send(int session, const Value& request) { return peertest::exchange(peer_, session, request); }
    // Copies `members` before adding the command's own fields, so a caller can send the same
    // object twice, as the join request test does with `accept`.
    std::vector<Value> askAll(int session, int cmd, const Value& members = Value::object()) {
        Value request = members;
        request.set("cmd", cmd).set("id", 70).set("cid", 2005);
        return send(session, request);
    }
    Value ask(int session, int cmd, const Value& members = Value::object()) { return askAll(session, cmd, members).back(); }
    // Takes a Value, so the member may be a number as well as a text; texts must already be
    // encoded.
    static Value with(const char* key, const Value& value) { return Value::object().set(key, value); }
    static std::string desp(const Value& reply) { return GB2312ToUTF8(reply["desp"].asString()); }
    // The last push of `name` among `messages`.
    static Value pushed(const std::vector<Value>& messages, const std::string& name) {
        // Stays null when no message pushes `name`; with several, the later one replaces the
        // earlier, which leaves the current state.
        Value value;
        for (const Value& m : messages) {
            if (m["push"].asString() == name) value = Value(m["value"]);
        }
        return value;
    }
    // Asks as the leader, because command 10 is answered for the asker's own faction; the leader
    // is refused for another one. The names stay encoded, for comparison with s1().
    std::vector<std::string> memberNames() {
        std::vector<std::string> out;
        const Value reply = ask(kLeader, 10, with("groupName", gb("天剑盟")));
        for (size_t i = 0; i < reply["members"].size(); ++i) out.push_back(reply["members"][i]["player"].asString());
        return out;
    }

    GamePeer peer_;
    std::vector<Value> loginReply_;
};

TEST_F(SocialFriends, TheLoginPushesTheFriendsNamesTheRequestsAndTheTips) {
    const Value names = pushed(loginReply_, "g.friendNames");
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].asString(), s1("段正淳"));
    EXPECT_EQ(pushed(loginReply_, "g.inviteCount").asInt(), 2);
    EXPECT_EQ(pushed(loginReply_, "g.friendTips").asInt(), 3);  // two requests, one friend's stamina
}

TEST_F(SocialFriends, MembersAndPositionChangesFollowThePermissionTable) {
    const Value reply = ask(kLeader, 10, with("groupName", gb("天剑盟")));
    // The assertion stops the test here if the list is short, before the entries are indexed. The
    // six include the member added by peerData().
    ASSERT_EQ(reply["members"].size(), 6u);
    EXPECT_EQ(reply["members"][1]["player"].asString(), s1("萧远山"));
    EXPECT_EQ(reply["members"][1]["position"].asInt(), 7);
    EXPECT_EQ(reply["members"][1]["level"].asInt(), 15);
    EXPECT_EQ(ask(kLeader, 10, with("groupName", gb("铁剑门")))["result"].asInt(), 1);

    // The position is sent as a text, not a number, unlike the numeric "position" in the member
    // list.
    const auto change = [&](int session, const std::string& player, const char* to) {
        Value members = with("player", player);
        members.set("position", to);
        return ask(session, 11, members);
    };
    // Position "0" is the request to remove a member, as the leader's successful use of it below
    // shows; a plain member may not make it.
    EXPECT_EQ(desp(change(kMember, s1("阿朱"), "0")), "权限不足");
    EXPECT_EQ(desp(change(kLeader, s1("萧远山"), "9")), "权限不足");  // nobody makes a leader
    EXPECT_EQ(desp(change(kLeader, s1("无名"), "5")), "该玩家不是本帮成员");
    EXPECT_EQ(change(kLeader, s1("阿朱"), "5")["result"].asInt(-1), 0);
    // The change keeps the member's place in the list, so index 4 is still the one just promoted.
    EXPECT_EQ(ask(kLeader, 10, with("groupName", gb("天剑盟")))["members"][4]["position"].asInt(), 5);
    EXPECT_EQ(change(kLeader, s1("段正淳"), "0")["result"].asInt(-1), 0);
    // Six members less the one removed with position "0".
    EXPECT_EQ(memberNames().size(), 5u);
}

TEST_F(SocialFriends, JoinRequestsAreAnsweredByTheirOfficersUpToTheCap) {
    // Reading the requests already needs a rank, so a plain member is refused before there is
    // anything to answer.
    EXPECT_EQ(desp(ask(kMember, 13, with("groupName", gb("天剑盟")))), "权限不足");
    const Value applys = ask(kLeader, 13, with("groupName", gb("天剑盟")));
    ASSERT_EQ(applys["applys"].size(), 2u);
    EXPECT_EQ(applys["applys"][0]["player"].asString(), s1("木婉清"));
    EXPECT_EQ(applys["applys"][0]["level"].asInt(), 19);

    Value accept = with("player", s1("木婉清"));
    accept.set("agree", 1);
    EXPECT_EQ(ask(kLeader, 14, accept)["result"].asInt(-1), 0);
    // An accepted player joins at the end of the list.
    EXPECT_EQ(memberNames().back(), s1("木婉清"));
    // Accepting took the request off the list, so the same answer sent again finds nothing.
    EXPECT_EQ(desp(ask(kLeader, 14, accept)), "该玩家已不在申请列表中");
    // One of the two requests is still open here; command 19 clears it, and the list is then
    // empty.
    EXPECT_EQ(ask(kLeader, 19)["result"].asInt(-1), 0);
    EXPECT_EQ(ask(kLeader, 13, with("groupName", gb("天剑盟")))["applys"].size(), 0u);
}

TEST_F(SocialFriends, TheCardOfASamplePlayerOrARole) {
    const Value card = ask(kLeader, 60, with("name", s1("萧远山")));
    ASSERT_EQ(card["result"].asInt(-1), 0);
    EXPECT_EQ(card["info"]["name"].asString(), s1("萧远山"));
    EXPECT_EQ(card["info"]["lev"].asInt(), 15);
    EXPECT_EQ(card["info"]["guild"].asString(), gb("天剑盟"));
    EXPECT_EQ(card["info"]["health"].asInt(), 6000);
    // The asker's own role has a card too, although it is a logged-in role and not a sample
    // player.
    EXPECT_EQ(ask(kLeader, 60, with("name", s1("逍遥子")))["result"].asInt(-1), 0);
    EXPECT_EQ(desp(ask(kLeader, 60, with("name", s1("无名")))), "该玩家不存在");
}

TEST_F(SocialFriends, TheFriendListRequestsAndTheirAnswers) {
    const Value list = ask(kLeader, 204);
    ASSERT_EQ(list["list"].size(), 3u);
    EXPECT_EQ(list["maxCount"].asInt(), 50);
    EXPECT_TRUE(list["list"][0]["online"].asBool());
    EXPECT_EQ(list["list"][0]["energy"].asInt(), 5);
    EXPECT_FALSE(list["list"][1]["online"].asBool());
    EXPECT_TRUE(list["list"][1]["gift"].asBool());
    EXPECT_EQ(ask(kLeader, 205)["list"][1]["name"].asString(), s1("阿紫"));

    // 203 always answers with a text.
    for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
             {s1("无名"), "该玩家不存在"}, {s1("逍遥子"), "不能添加自己为好友"}, {s1("段正淳"), "对方已经是你的好友"},
             {s1("乙"), "好友请求已发送"}, {s1("萧远山"), "好友请求已发送"}}) {
        EXPECT_EQ(desp(ask(kLeader, 203, with("other", name))), text) << text;
    }
    // The request to 乙 above reached that role's own list, read here through its session.
    EXPECT_EQ(ask(kMember, 205)["list"][0]["name"].asString(), s1("逍遥子"));

    const std::vector<Value> accepted = askAll(kLeader, 207, with("other", s1("游坦之")));
    EXPECT_EQ(desp(accepted.back()), "已添加好友");
    // Accepting moves one name across: friends go from 3 to 4 and open requests from 2 to 1.
    EXPECT_EQ(pushed(accepted, "g.friendNames").size(), 4u);
    EXPECT_EQ(pushed(accepted, "g.inviteCount").asInt(), 1);
    // The tips are looked for as a "notice", a message that names what changed, and not as a
    // "push" with its value.
    EXPECT_TRUE(std::any_of(accepted.begin(), accepted.end(), [](const Value& m) { return m["notice"].asString() == "g.friendTips"; }));
    EXPECT_EQ(desp(ask(kLeader, 207, with("other", s1("游坦之")))), "该请求已不存在");
    // The second request is answered with 208, which takes the count from 1 to 0.
    EXPECT_EQ(pushed(askAll(kLeader, 208, with("other", s1("阿紫"))), "g.inviteCount").asInt(), 0);
    // Succeeds even though no request is left at this point.
    EXPECT_EQ(ask(kLeader, 209)["result"].asInt(-1), 0);

    const std::vector<Value> removed = askAll(kLeader, 206, with("other", s1("钟灵")));
    EXPECT_EQ(removed.back()["result"].asInt(-1), 0);
    // Back from 4 friends to 3 after the removal.
    EXPECT_EQ(pushed(removed, "g.friendNames").size(), 3u);
    EXPECT_EQ(desp(ask(kLeader, 206, with("other", s1("钟灵")))), "对方不是你的好友");
}

TEST_F(SocialFriends, StaminaIsGivenOnceAndCollectedAsAPlayerChange) {
    EXPECT_EQ(desp(ask(kLeader, 460, with("other", s1("段正淳")))), "赠送体力成功");
    EXPECT_EQ(desp(ask(kLeader, 460, with("other", s1("段正淳")))), "今天已经赠送过体力了");
    // Nothing was given to this friend in the test, so the refusal comes from a gift already
    // recorded in the sample data.
    EXPECT_EQ(desp(ask(kLeader, 460, with("other", s1("钟灵")))), "今天已经赠送过体力了");
    // The gift flag follows the successful 460 to the first friend.
    EXPECT_TRUE(ask(kLeader, 204)["list"][0]["gift"].asBool());

    const std::vector<Value> out = askAll(kLeader, 461, with("other", s1("段正淳")));
    ASSERT_GE(out.size(), 3u);
    // The player's change has to come first, ahead of the notices, the pushes and the closing
    // reply.
    EXPECT_TRUE(out.front().has("playerData"));
    const long long energy = out.front()["playerData"]["gBase"]["energy"].asInt64(0);
    EXPECT_GT(energy, 0);
    bool base = false;
    for (const Value& m : out) base = base || m["notice"].asString() == "g.base";
    EXPECT_TRUE(base);
    // The login counted 3 tips, two requests and one friend's stamina; collecting the stamina
    // leaves 2.
    EXPECT_EQ(pushed(out, "g.friendTips").asInt(), 2);
    // The 5 points are the "energy" that command 204 lists for this friend.
    EXPECT_EQ(desp(out.back()), "领取体力5点");
    EXPECT_EQ(desp(ask(kLeader, 461, with("other", s1("段正淳")))), "没有可领取的体力");
    EXPECT_EQ(desp(ask(kLeader, 461, with("other", s1("萧远山")))), "对方不是你的好友");
    // The next login brings the kept pushes as they stand now.
    const std::vector<Value> again = send(3, peertest::loginRequest("qk_wanderer"));
    EXPECT_EQ(pushed(again, "g.friendTips").asInt(), 2);
}

}  // namespace
}  // namespace vek
