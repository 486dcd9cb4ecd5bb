// The game-server peer's factions: the info record (8) and the list (9) from the sample
// factions, applying (12), founding (7) with its refusals and the player-data change before the
// reply, the notice (16) by position, dismissing (17) and leaving (18).

#include <gtest/gtest.h>

#include "host/services/text/TextConversion.h"
#include "peers/game/GamePeer.h"
#include "peers/game/GamePeerData.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

// Runs faction commands against one GamePeer shared by four logged-in sessions, so a change made
// by one role can be read back through another. factionData() extends the sample with three roles,
// the fixture's constructor logs the four in, and askAll() sends a command whose last message, the
// reply, is what ask() keeps. Founding, leaving and dismissing answer with a playerData message
// first and the reply second. Texts travel as GB2312, so a test either encodes what it expects or
// decodes what it gets. Later steps in a test build on the state left by earlier ones.
constexpr int kLeader = 1;  // the wanderer, leader of 天剑盟, 860 gold
constexpr int kMember = 2;  // a member of 天剑盟
constexpr int kLoner = 3;   // no faction, 1000 gold
constexpr int kPoor = 4;    // no faction, 299 gold

std::string gb(const std::string& utf8) { return UTF8ToGB2312(utf8); }

Value factionData() {
    Value all = peertest::gamePeerData();
    all.update("social", [](Value& social) {
        social.update("roles", [](Value& roles) {
            // Membership is stored on both sides: the role's state names faction "1", and the
            // members list of faction "1" names the role below. Change the two together.
            roles.set("qk_member/1", testkit::json(R"({"name": "乙", "state": {"faction": "1"}})"));
            // 1000 gold covers the founding price of 300 and leaves the 700 checked after a
            // success.
            roles.set("qk_loner/1", testkit::json(R"({"name": "丙", "player": {"gBase": {"gold": 1000}}})"));
            // One gold short of the 300 that founding costs, so this role tests the boundary.
            roles.set("qk_poor/1", testkit::json(R"({"name": "丁", "player": {"gBase": {"gold": 299}}})"));
        });
        social.update("factions", [](Value& factions) {
            factions.update("1", [](Value& faction) {
                faction.update("members", [](Value& members) {
                    // This entry brings the faction to the six members the tests count; after the
                    // member leaves, five remain.
                    members.append(testkit::json(R"({"player": "qk_member/1", "position": 1})"));
                });
            });
        });
    });
    return all;
}

class SocialFactions : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no test sees the factions another one
    // founded or dismissed. The logins tie each session number to a role, which lets the tests
    // name roles by session alone.
    SocialFactions() : peer_(factionData(), "salt") {
        // Only the leader's login messages are kept, for the check that its player record names
        // the faction.
        loginReply_ = login(kLeader, "qk_wanderer");
        login(kMember, "qk_member");
        login(kLoner, "qk_loner");
        login(kPoor, "qk_poor");
    }

    std::vector<Value> send(int session, const Value& request) { return peertest::exchange(peer_, session, request); }
    std::vector<Value> login(int session, const std::string& plat) { return send(session, peertest::loginRequest(plat)); }
    // The reply (the message with the request's id) to a command with `members`.
    Value ask(int session, int cmd, const Value& members = Value::object()) {
        // The reply comes after the player-data change, so the last message is the one to take.
        return askAll(session, cmd, members).back();
    }
    // Works on a copy of `members` and sets cmd, id and cid last, so these would replace members
    // of the same name. A test that checks the order or number of messages calls this instead of
    // ask().
    std::vector<Value> askAll(int session, int cmd, const Value& members = Value::object()) {
        Value request = members;
        request.set("cmd", cmd);
        request.set("id", 70);
        request.set("cid", 2005);
        return send(session, request);
    }
    // Stores the text as given, so callers encode Chinese with gb() first.
    static Value with(const char* key, const std::string& value) {
        Value v = Value::object();
        v.set(key, value);
        return v;
    }
    // Keeps the order of the reply and decodes the names, so results compare directly with plain
    // literals.
    std::vector<std::string> listNames(int session) {
        std::vector<std::string> out;
        const Value reply = ask(session, 9);
        for (size_t i = 0; i < reply["groups"].size(); ++i) out.push_back(GB2312ToUTF8(reply["groups"][i]["groupname"].asString()));
        return out;
    }

    GamePeer peer_;
    std::vector<Value> loginReply_;
};

TEST_F(SocialFactions, ThePreparedLeaderSeesItsFactionAndTheListInRankOrder) {
    // The login's player record carries the faction's name.
    bool guild = false;
    // Searches the whole login answer, so the check does not depend on which message carries the
    // player record.
    for (const Value& m : loginReply_) guild = guild || m["player"]["gRole"]["guild"].asString() == gb("天剑盟");
    EXPECT_TRUE(guild);

    const Value own = ask(kLeader, 8);
    // The fallback -1 keeps a reply without a result from passing as the expected 0.
    EXPECT_EQ(own["result"].asInt(-1), 0);
    EXPECT_EQ(own["group"]["groupname"].asString(), gb("天剑盟"));
    EXPECT_EQ(own["group"]["leader"].asString(), gb("逍遥子.s1"));
    EXPECT_EQ(own["group"]["members"].asInt(), 6);
    EXPECT_EQ(own["group"]["level"].asInt(), 2);
    EXPECT_EQ(own["group"]["prestige"].asInt(), 2600);
    EXPECT_EQ(own["group"]["myp"].asInt(), 9);
    EXPECT_EQ(own["group"]["notice"].asString(), gb("同心协力，共闯江湖"));
    // "myp" is the asker's own position: 9 for the leader above, 1 for this member of the same
    // faction.
    EXPECT_EQ(ask(kMember, 8)["group"]["myp"].asInt(), 1);
    EXPECT_TRUE(ask(kLoner, 8)["group"].isNull());

    EXPECT_EQ(listNames(kLoner), (std::vector<std::string>{"铁剑门", "天剑盟", "青城派"}));
    EXPECT_TRUE(ask(kLoner, 9)["myApply"].isNull());
}

TEST_F(SocialFactions, AnApplicationMovesFromAnEarlierOne) {
    EXPECT_EQ(ask(kLoner, 12, with("groupName", gb("铁剑门")))["result"].asInt(-1), 0);
    EXPECT_EQ(ask(kLoner, 9)["myApply"].asString(), gb("铁剑门"));
    // A role has one application at a time: the second command succeeds without a withdrawal and
    // replaces the first name.
    EXPECT_EQ(ask(kLoner, 12, with("groupName", gb("青城派")))["result"].asInt(-1), 0);
    EXPECT_EQ(ask(kLoner, 9)["myApply"].asString(), gb("青城派"));

    struct Case {
        int session;
        const char* name;
        const char* refusal;
    };
    for (const Case& c : std::vector<Case>{{kLoner, "无名帮", "该帮派不存在"}, {kMember, "铁剑门", "你已经加入帮会"}}) {
        const Value reply = ask(c.session, 12, with("groupName", gb(c.name)));
        EXPECT_EQ(reply["result"].asInt(), 1) << c.name;
        EXPECT_EQ(GB2312ToUTF8(reply["desp"].asString()), c.refusal) << c.name;
    }
}

TEST_F(SocialFactions, FoundingRefusesAndOnSuccessSendsTheGoldAndGuildFirst) {
    struct Case {
        int session;
        const char* name;
        const char* refusal;
    };
    // The poor role fails on gold alone, 299 against 300. The loner holds 1000, so its refusals
    // come from the name, and the member is refused for already having a faction.
    for (const Case& c : std::vector<Case>{{kPoor, "穷人帮", "创建帮派需要  300 元宝!"},
                                           {kLoner, "铁剑门", "帮派名称已存在"},
                                           {kLoner, "客服帮", "帮派名称含有非法字符"},
                                           {kLoner, "", "帮派名称不能为空"},
                                           {kMember, "新帮", "你已经加入帮会"}}) {
        Value members = with("groupName", gb(c.name));
        members.set("title", gb("公告"));
        const Value reply = ask(c.session, 7, members);
        EXPECT_EQ(reply["result"].asInt(), 1) << c.name;
        EXPECT_EQ(GB2312ToUTF8(reply["desp"].asString()), c.refusal) << c.name;
    }

    // Leaves an application pending, so the null myApply at the end shows that founding clears it.
    ask(kLoner, 12, with("groupName", gb("铁剑门")));
    Value members = with("groupName", gb("青龙会"));
    members.set("title", gb("欢迎"));
    const std::vector<Value> out = askAll(kLoner, 7, members);
    ASSERT_EQ(out.size(), 2u);
    // 1000 - 300 = 700; the refused attempts above cost nothing.
    EXPECT_EQ(out[0]["playerData"]["gBase"]["gold"].asInt(), 700);
    EXPECT_EQ(out[0]["playerData"]["gRole"]["guild"].asString(), gb("青龙会"));
    EXPECT_EQ(out[1]["result"].asInt(-1), 0);
    const Value own = ask(kLoner, 8);
    EXPECT_EQ(own["group"]["groupname"].asString(), gb("青龙会"));
    EXPECT_EQ(own["group"]["myp"].asInt(), 9);
    EXPECT_EQ(own["group"]["members"].asInt(), 1);
    EXPECT_EQ(own["group"]["notice"].asString(), gb("欢迎"));
    EXPECT_TRUE(ask(kLoner, 9)["myApply"].isNull());
    // Every role sees the new faction.
    EXPECT_EQ(listNames(kPoor).back(), "青龙会");
}

// The order matters: the member has to leave while the faction still exists, and the leader
// dismisses it last.
TEST_F(SocialFactions, TheNoticeDismissalAndLeavingFollowThePosition) {
    Value notice = with("notice", gb("今晚集合"));
    EXPECT_EQ(GB2312ToUTF8(ask(kMember, 16, notice)["desp"].asString()), "只有帮主、副帮主和长老可以修改公告");
    EXPECT_EQ(ask(kLeader, 16, notice)["result"].asInt(-1), 0);
    // Read through the member's session, which shows that the notice belongs to the faction and
    // not to the role that wrote it.
    EXPECT_EQ(ask(kMember, 8)["group"]["notice"].asString(), gb("今晚集合"));

    EXPECT_EQ(GB2312ToUTF8(ask(kMember, 17)["desp"].asString()), "只有帮主可以解散帮会");
    // A leader cannot leave, so dismissing is the way out used below.
    EXPECT_EQ(GB2312ToUTF8(ask(kLeader, 18)["desp"].asString()), "帮主不能退出帮会");

    const std::vector<Value> left = askAll(kMember, 18);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0]["playerData"]["gRole"]["guild"].asString(), "");
    EXPECT_EQ(left[1]["result"].asInt(-1), 0);
    EXPECT_TRUE(ask(kMember, 8)["group"].isNull());
    EXPECT_EQ(ask(kLeader, 8)["group"]["members"].asInt(), 5);

    const std::vector<Value> dismissed = askAll(kLeader, 17);
    ASSERT_EQ(dismissed.size(), 2u);
    EXPECT_EQ(dismissed[0]["playerData"]["gRole"]["guild"].asString(), "");
    EXPECT_EQ(dismissed[1]["result"].asInt(-1), 0);
    EXPECT_TRUE(ask(kLeader, 8)["group"].isNull());
    EXPECT_EQ(listNames(kLeader), (std::vector<std::string>{"铁剑门", "青城派"}));
    // The faction is already gone, so a second dismissal is refused for having none.
    EXPECT_EQ(GB2312ToUTF8(ask(kLeader, 17)["desp"].asString()), "你还没有加入帮会");
}

}  // namespace
}  // namespace vek
