/*
 * Feeds JSON requests into the game peer and checks the messages it returns, from login and role
 * creation through fights, sweeps and quests to the data check at start and one run over a real
 * socket. The base fixture owns a peer on the shipped data; derived fixtures either create a new
 * role on server 2 or log in the prepared wanderer on server 1. Order matters: a session logs in,
 * commands of a role need one, and an end message needs a started fight. Results are compared both
 * in the messages and in the role the peer holds.
 */
#include "peers/game/GamePeer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/services/crypto/Md5.h"
#include "host/services/text/TextConversion.h"
#include "peers/PeerTestClients.h"
#include "peers/game/GamePeerData.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using namespace std::chrono_literals;

// The peer and endMessage() must use the same salt, or every signed fight result would be refused.
constexpr const char* kSalt = "0123456789abcdefghijklmnopqrstuvwxyz01";

// Gives a fresh reading of the data folder at each call, so a test can edit its data without
// touching the fixture's peer.
Value peerData() { return peertest::gamePeerData(); }

Value parse(const std::string& text) {
    Value value;
    EXPECT_TRUE(Value::parse(text, value)) << text;
    return value;
}

// Each test gets its own peer, so roles, sessions and counters start anew. Session numbers are
// chosen freely by the tests; the socket is used by one test only.
class GamePeerTest : public ::testing::Test {
protected:
    GamePeerTest() : peer_(peerData(), kSalt) {}

    // Sends one request on `session` and gives every message that came back, parsed.
    std::vector<Value> send(int session, const std::string& json) {
        std::vector<Value> out;
        for (const std::string& text : peer_.handle(session, json)) out.push_back(parse(text));
        return out;
    }
    // The reply among them: the last message with an "id" (chat may follow it).
    Value ask(int session, const std::string& json) {
        std::vector<Value> out = send(session, json);
        for (auto it = out.rbegin(); it != out.rend(); ++it) {
            if (it->has("id")) return *it;
        }
        // Without a reply the result is null, so a check that reads the result with a fallback of
        // -1 fails instead of taking silence for success.
        return Value();
    }
    // Logs in on server 2, where these accounts have no prepared role. A failed assertion leaves
    // only this helper and not the calling test, which would then run on without a login.
    void login(int session, const std::string& plat = "qk_newcomer") {
        ASSERT_EQ(ask(session, R"({"cmd": 9001, "id": 2, "plat_name": ")" + plat +
                                   R"(", "ticket": "tk-1", "time": 1, "s_id": 2})")["result"].asInt(-1),
                  0);
    }
    // The name is given in UTF-8 and sent in GB2312. The default head is an accepted one, so a
    // test that varies only the name is refused for the name alone.
    std::vector<Value> createRole(int session, const std::string& nameUtf8, int head = 92) {
        Value request = Value::object();
        request.set("cmd", 1).set("id", 5).set("name", UTF8ToGB2312(nameUtf8)).set("head", head);
        request.set("clothes", 1501).set("color", 4);
        return send(session, request.toCompactString());
    }
    // The digest is the MD5 of the summary followed by the salt, and the summary travels as text
    // inside the message. Both must use the very same characters: one changed space in the summary
    // gives another digest.
    static std::string endMessage(const std::string& summary, const std::string& salt = kSalt) {
        Value end = Value::object();
        end.set("cmd", 99).set("id", 9).set("c", summary).set("s", md5Hex(summary + salt));
        return end.toCompactString();
    }

    GamePeer peer_;
};

TEST_F(GamePeerTest, LoginIsRefusedWithoutAnAccountATicketOrAServer) {
    // This check lets one ticket through for any account. The other tests set none and log in with
    // whatever ticket they send.
    peer_.setTicketCheck([](const std::string&, const std::string& ticket) { return ticket == "tk-good"; });
    const struct {
        const char* request;
        int result;
    } cases[] = {
        {R"({"cmd": 9001, "id": 2, "plat_name": "qk_a", "ticket": "tk-good", "s_id": 2})", 0},
        {R"({"cmd": 9001, "id": 2, "plat_name": "qk_a", "ticket": "tk-bad", "s_id": 2})", 1},
        {R"({"cmd": 9001, "id": 2, "plat_name": "", "ticket": "tk-good", "s_id": 2})", 1},
        {R"({"cmd": 9001, "id": 2, "plat_name": "qk_a", "ticket": "tk-good", "s_id": 0})", 1},
        {R"({"cmd": 9001, "id": 2, "plat_name": "qk_a", "s_id": 2})", 1},
    };
    // Every case has a session of its own, so the accepted login of the first case cannot carry
    // over into the refused ones.
    int session = 1;
    for (const auto& c : cases) {
        const Value reply = ask(session, c.request);
        EXPECT_EQ(reply["result"].asInt(-1), c.result) << c.request;
        EXPECT_EQ(reply["id"].asInt(), 2);
        if (c.result != 0) {
            EXPECT_EQ(GB2312ToUTF8(reply["desp"].asString()), "登录验证失败");
            // A refused session stays logged out.
            EXPECT_EQ(ask(session, R"({"cmd": 4, "id": 3, "sex": 1})")["result"].asInt(), 1);
        }
        ++session;
    }
}

TEST_F(GamePeerTest, ANewRoleGetsItsPushesBeforeTheReplyAndLogsInWithItAfterwards) {
    login(1);
    // The helper has only checked that the login succeeds; a second login on the same session is
    // accepted and shows what the reply holds before a role exists.
    const Value first = ask(1, R"({"cmd": 9001, "id": 2, "plat_name": "qk_newcomer", "ticket": "t", "s_id": 2})");
    EXPECT_TRUE(first["player"]["gRole"].isObject());
    EXPECT_FALSE(first["player"].has("gPlayer"));  // no role on this server: role creation
    EXPECT_GT(first["serverTime"].asInt64(), 0);

    const Value name = ask(1, R"({"cmd": 4, "id": 3, "sex": 0})");
    EXPECT_EQ(name["result"].asInt(-1), 0);
    EXPECT_FALSE(GB2312ToUTF8(name["name"].asString()).empty());

    const std::vector<Value> out = createRole(1, "小龙女", 95);
    // The change, the base2 push, two notices and the reply, in that order. The client has the
    // whole role before it learns that the creation succeeded.
    ASSERT_EQ(out.size(), 5u);
    // The peer appends the server suffix to the chosen name, so a role named on server 2 ends in
    // ".s2".
    EXPECT_EQ(out[0]["playerData"]["gRole"]["player"].asString(), UTF8ToGB2312("小龙女") + ".s2");
    EXPECT_EQ(out[0]["playerData"]["gRole"]["bone"].asInt(), 101);
    EXPECT_TRUE(out[0]["playerData"]["gPlayer"].isObject());
    // A player id of its own, which the web services know the role by.
    const long long playerId = out[0]["playerData"]["gPlayer"]["id"].asInt64(0);
    // Only the lower bound of the id is fixed; the second role below must then get exactly the
    // next one.
    EXPECT_GE(playerId, 100001);
    EXPECT_EQ(peer_.role("qk_newcomer", 2)->record["gPlayer"]["id"].asInt64(0), playerId);
    EXPECT_EQ(out[1]["push"].asString(), "g.base2");
    EXPECT_EQ(out[2]["notice"].asString(), "g.role");
    EXPECT_EQ(out[3]["notice"].asString(), "g.base");
    EXPECT_EQ(out[4]["id"].asInt(), 5);
    EXPECT_EQ(out[4]["result"].asInt(-1), 0);
    EXPECT_TRUE(peer_.hasRole("qk_newcomer", 2));
    EXPECT_FALSE(peer_.hasRole("qk_newcomer", 1));

    // Closing the session does not remove the role, which is kept by account and server. Session 7
    // therefore finds it again, and the count of created roles stays at 1.
    peer_.closed(1);
    login(7);
    const Value again = ask(7, R"({"cmd": 9001, "id": 2, "plat_name": "qk_newcomer", "ticket": "t", "s_id": 2})");
    EXPECT_TRUE(again["player"]["gPlayer"].isObject());
    EXPECT_EQ(peer_.counts().rolesCreated, 1);

    // A second new role gets another id.
    login(8, "qk_second");
    ASSERT_EQ(createRole(8, "黄蓉").back()["result"].asInt(-1), 0);
    EXPECT_EQ(peer_.role("qk_second", 2)->record["gPlayer"]["id"].asInt64(0), playerId + 1);
}

TEST_F(GamePeerTest, RoleCreationRefusals) {
    login(1);
    ASSERT_EQ(createRole(1, "萧峰").back()["result"].asInt(-1), 0);
    // A second account on the same server: it has no role yet, so the refusals below come from the
    // name and the head.
    login(2, "qk_other");
    const struct {
        const char* name;
        int head;
        const char* desp;
    } cases[] = {
        {"萧峰", 92, "名字已被使用"},
        {"", 92, "名字长度应为1到8个字"},
        {"一二三四五六七八九", 92, "名字长度应为1到8个字"},
        {"段誉", 93, "角色参数错误"},
        {"段誉", 104, "角色参数错误"},
    };
    // The nine-character name is one over the limit of eight. The last two cases use an unused
    // name, which leaves the head as their only fault.
    for (const auto& c : cases) {
        const Value reply = createRole(2, c.name, c.head).back();
        EXPECT_EQ(reply["result"].asInt(), 1) << c.name << " " << c.head;
        EXPECT_EQ(GB2312ToUTF8(reply["desp"].asString()), c.desp);
    }
    // The name is free this time; the refusal comes from the account's existing role on this
    // server.
    EXPECT_EQ(GB2312ToUTF8(createRole(1, "乔峰").back()["desp"].asString()), "该服务器上已有角色");
    // No refusal may leave a half-made role behind.
    EXPECT_FALSE(peer_.hasRole("qk_other", 2));
}

// Starts each test with a new role on server 2, so money and stage progress begin at the values
// for new roles.
class GamePeerFight : public GamePeerTest {
protected:
    void SetUp() override {
        login(1);
        ASSERT_EQ(createRole(1, "令狐冲").back()["result"].asInt(-1), 0);
    }
    // Uses the styled form, which holds spaces and line breaks. The peer has to check the digest
    // over the text as it arrived and not over a compact copy of it. A win is 1 and a loss -1.
    static std::string summary(int aIsWin) {
        Value c = Value::object();
        c.set("cmd", 56).set("aIsWin", aIsWin).set("health", 1200).set("fightTime", 34000).set("x", 0);
        c.set("used", "").set("props", Value::array());
        return c.toStyledString();
    }
};

TEST_F(GamePeerFight, TheStartCarriesBothFightersAndTheRecordsWithThePlayersName) {
    const Value start = ask(1, R"({"cmd": 381, "id": 8, "fid": 10010, "strong": 0})");
    ASSERT_EQ(start["result"].asInt(-1), 0);
    const std::string player = UTF8ToGB2312("令狐冲") + ".s2";
    EXPECT_EQ(start["kf"]["s"].asInt(), 10);
    EXPECT_EQ(start["kf"]["name"].asString(), player);
    EXPECT_EQ(start["ric"]["s"].asInt(), 2);
    // Within the fight the fighters are told apart by "_id", which is separate from the player id
    // given at role creation.
    const int playerId = start["role1"]["_id"].asInt();
    ASSERT_EQ(start["ric"]["roles"].size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const ValueRef entry = start["ric"]["roles"][i];
        // Compares two yes-or-no answers: an entry has the player's name exactly when it has the
        // player's number. This holds whichever of the two fighters is listed first.
        EXPECT_EQ(entry["name"].asString() == player, entry["r"].asInt() == playerId);
    }
    EXPECT_NE(start["role2"]["_id"].asInt(), playerId);
    EXPECT_EQ(ask(1, R"({"cmd": 381, "id": 9, "fid": 424242, "strong": 0})")["result"].asInt(), 1);
}

TEST_F(GamePeerFight, TheEndMessageIsAcceptedOnlyWithTheSaltsDigest) {
    // A fight must be running first; otherwise every case below would be refused for having none.
    ASSERT_EQ(ask(1, R"({"cmd": 381, "id": 8, "fid": 10010, "strong": 0})")["result"].asInt(-1), 0);
    // Signed as a loss, then given the summary of a win, so the message is well formed and only
    // its digest is wrong.
    Value tampered = parse(endMessage(summary(-1)));
    tampered.set("c", summary(1));  // the digest of a loss on a win
    const struct {
        std::string request;
        const char* desp;
    } refusals[] = {
        {endMessage(summary(1), "another-salt-of-thirty-eight-letters00"), "战斗校验失败"},
        {tampered.toCompactString(), "战斗校验失败"},
        {endMessage(R"({"cmd": 56, "aIsWin": 7, "health": 1, "fightTime": 1})"), "战斗数据错误"},
        {endMessage("not json"), "战斗数据错误"},
    };
    // The first two cases fail on the digest. The last two are signed correctly and fail on their
    // content, one for a win value of 7 and one for not being JSON. None of them ends the fight,
    // as the accepted message after the loop shows.
    for (const auto& r : refusals) {
        const Value reply = ask(1, r.request);
        EXPECT_EQ(reply["result"].asInt(), 1) << r.request;
        EXPECT_EQ(GB2312ToUTF8(reply["desp"].asString()), r.desp);
    }

    const std::vector<Value> out = send(1, endMessage(summary(1)));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["playerData"]["gBase"]["money"].asInt(), 1200);  // 1000 and the stage's 200
    EXPECT_EQ(out[0]["playerData"]["fuben"]["10010"]["star"].asInt(), 3);
    EXPECT_EQ(out[1]["notice"].asString(), "g.base");
    const Value& reply = out[2];
    EXPECT_EQ(reply["result"].asInt(-1), 0);
    EXPECT_EQ(reply["FinishCourse"]["s"].asInt(), 5);
    EXPECT_EQ(reply["FinishCourse"]["fo"]["fType"].asInt(), 99);
    EXPECT_EQ(reply["FinishCourse"]["fo"]["win"].asInt(), 1);

    // A re-sent end message gets the same answer and no second reward.
    const std::vector<Value> again = send(1, endMessage(summary(1)));
    // Only the reply comes back, with neither a player-data change nor a notice, so a client that
    // sends again after a lost reply is not paid twice.
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]["FinishCourse"], reply["FinishCourse"]);
    // The repeat is not counted as another accepted end; the four refusals are those of the loop.
    EXPECT_EQ(peer_.counts().fightEndsAccepted, 1);
    EXPECT_EQ(peer_.counts().fightEndsRefused, 4);
}

TEST_F(GamePeerTest, EndMessagesNeedAFightAndASalt) {
    GamePeer saltless(peerData(), "");
    // Both peers get the same login and role, each through its own handle(), because the fixture's
    // helpers speak only to peer_.
    for (GamePeer* peer : {&peer_, &saltless}) {
        ASSERT_FALSE(peer->handle(1, R"({"cmd": 9001, "id": 2, "plat_name": "qk", "ticket": "t", "s_id": 1})").empty());
        Value role = Value::object();
        role.set("cmd", 1).set("id", 3).set("name", UTF8ToGB2312("石破天")).set("head", 90).set("color", 2);
        peer->handle(1, role.toCompactString());
    }
    // This message is correctly signed, but peer_ has not started a fight.
    EXPECT_EQ(GB2312ToUTF8(ask(1, endMessage("{}"))["desp"].asString()), "没有进行中的战斗");
    // With a fight under way on this peer, the refusal below cannot be for the lack of one.
    saltless.handle(1, R"({"cmd": 381, "id": 4, "fid": 10010, "strong": 0})");
    const Value refused = parse(saltless.handle(1, endMessage(R"({"cmd": 56, "aIsWin": 1, "health": 1, "fightTime": 1})", "")).back());
    EXPECT_EQ(GB2312ToUTF8(refused["desp"].asString()), "战斗校验失败");
}

TEST_F(GamePeerTest, UnknownCommandsAndRequestsBeforeTheLoginFailWithATextAndGarbageIsIgnored) {
    // The command does not exist either, but the missing login is reported first.
    const Value early = ask(1, R"({"cmd": 8999, "id": 3})");
    EXPECT_EQ(early["result"].asInt(), 1);
    EXPECT_EQ(GB2312ToUTF8(early["desp"].asString()), "请先登录");
    login(1);
    const Value unknown = ask(1, R"({"cmd": 8999, "id": 4})");
    EXPECT_EQ(unknown["id"].asInt(), 4);
    EXPECT_EQ(unknown["result"].asInt(), 1);
    EXPECT_EQ(GB2312ToUTF8(unknown["desp"].asString()), "未知的命令");
    // None of these yields a command with a whole-number id, so there is nothing a reply could be
    // matched to and the peer stays silent.
    for (const char* garbage : {"", "not json", "[1, 2]", R"({"cmd": 4})", R"({"cmd": 4, "id": "7"})"}) {
        EXPECT_TRUE(peer_.handle(1, garbage).empty()) << garbage;
    }
    // The session is logged in but its account has no role on server 2.
    EXPECT_EQ(ask(1, R"({"cmd": 488, "id": 5, "sign": 1002})")["result"].asInt(), 1);  // no role yet
}

// The local address of a listening TCP socket on `port`, as /proc/net/tcp shows it.
std::string listeningAddress(uint16_t port) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    // The first line holds the column titles.
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        // The local column is a hexadecimal address and port joined by a colon, and state 0A means
        // listening. Port 8080 appears as 1F90, so the port is read in base 16 before it is
        // compared.
        fields >> slot >> local >> remote >> state;
        const size_t colon = local.find(':');
        if (colon == std::string::npos || state != "0A") continue;
        if (std::stoul(local.substr(colon + 1), nullptr, 16) == port) return local.substr(0, colon);
    }
    // No listening socket has this port; the caller compares the result with the loopback address
    // and fails.
    return "";
}

TEST_F(GamePeerTest, ServesOverLoopbackOnlyAndStopsByItself) {
    // Port 0 lets the system pick a free one, which avoids clashes between test runs. The short
    // time is what lets the last check see the peer stop without being told to.
    const uint16_t port = peer_.start(0, 300ms);
    ASSERT_NE(port, 0);
    EXPECT_EQ(peer_.url(), "ws://127.0.0.1:" + std::to_string(port) + "/echo.ws");
    EXPECT_EQ(listeningAddress(port), "0100007F");  // 127.0.0.1

    peertest::RawWebSocketClient client;
    ASSERT_TRUE(client.connect(port, "/echo.ws"));
    ASSERT_TRUE(client.write(R"({"cmd": 9001, "id": 2, "cid": 2005, "plat_name": "qk", "ticket": "t", "s_id": 1})"));
    const std::optional<std::string> reply = client.read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(parse(*reply)["result"].asInt(-1), 0);
    EXPECT_EQ(peer_.counts().logins, 1);

    // Waits up to five seconds, far longer than the time given at the start, so that a slow
    // machine does not fail the test.
    EXPECT_TRUE(peertest::waitFor([&] { return !peer_.isRunning(); }, 5000ms));
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

// ---- the command table, the role's changes and the shared commands

TEST_F(GamePeerTest, EveryAreaAnswersThroughTheTableAndAnUnknownNumberIsRefused) {
    const std::vector<int> commands = peer_.commands();
    for (int cmd : {1, 4, 38, 99, 256, 260, 355, 356, 381, 383, 395, 410, 411, 412, 413, 414, 415, 488, 489}) {
        // Checks only that the number is present, so an area can add commands without breaking
        // this test.
        EXPECT_NE(std::find(commands.begin(), commands.end(), cmd), commands.end()) << cmd;
    }
    // Login is not part of the table; it has to work before the session has an account.
    EXPECT_EQ(std::find(commands.begin(), commands.end(), GamePeer::kLoginCommand), commands.end());
    login(1);
    for (int cmd : {0, 2, 8999, 9002, -1}) {
        const Value reply = ask(1, R"({"cmd": )" + std::to_string(cmd) + R"(, "id": 31})");
        EXPECT_EQ(reply["id"].asInt(), 31);
        EXPECT_EQ(reply["result"].asInt(), 1) << cmd;
        EXPECT_EQ(GB2312ToUTF8(reply["desp"].asString()), "未知的命令") << cmd;
    }
    // Commands of a role wait for it; role creation does not.
    for (int cmd : {38, 260, 381, 395}) {
        // These numbers are in the table and the session is logged in, so what is reported is the
        // missing role.
        EXPECT_EQ(GB2312ToUTF8(ask(1, R"({"cmd": )" + std::to_string(cmd) + R"(, "id": 32})")["desp"].asString()),
                  "请先创建角色")
            << cmd;
    }
}

TEST_F(GamePeerTest, EveryCommandAnswersMistypedMembersWithAResultAndARefusalWithAText) {
    login(1);
    ASSERT_EQ(createRole(1, "王语嫣").back()["result"].asInt(-1), 0);
    // Gives the members the wrong kind of value: words where numbers belong, numbers where texts
    // belong, lists and objects for either. A handler that reads them unchecked would show up
    // here.
    const char* members = R"("p": [], "kf": {}, "belt": 3, "fid": "x", "strong": [], "c": 5, "s": [], "sign": "x",
        "isAutoAdd": [], "name": 7, "head": "x", "color": {}, "sex": "x", "stepNumber": "x", "kfId": "x")";
    int id = 100;
    // Goes through the peer's own list, so a newly added command is tested without a change here.
    // All commands run on the same role, one after the other.
    for (int cmd : peer_.commands()) {
        const std::string request = R"({"cmd": )" + std::to_string(cmd) + R"(, "id": )" + std::to_string(++id) + ", " + members + "}";
        const std::vector<Value> out = send(1, request);
        ASSERT_FALSE(out.empty()) << cmd;
        // Points into this round's messages and ends at the last one with an id, so pushes before
        // the reply and chat after it are passed over.
        const Value* reply = nullptr;
        for (const Value& message : out) {
            if (message.has("id")) reply = &message;
        }
        ASSERT_NE(reply, nullptr) << cmd;
        EXPECT_EQ((*reply)["id"].asInt(), id);
        ASSERT_TRUE((*reply)["result"].isInt()) << cmd;
        // Zero is allowed, since a command that uses none of these members may well succeed. Only
        // a refusal must carry a text.
        if ((*reply)["result"].asInt() != 0) {
            EXPECT_FALSE((*reply)["desp"].asString().empty()) << cmd;
        }
    }
    // The peer still answers.
    EXPECT_EQ(ask(1, R"({"cmd": 4, "id": 300, "sex": 1})")["result"].asInt(-1), 0);
}

TEST(GamePeerTable, ANumberHasOneHandler) {
    gamepeer::CommandTable table;
    EXPECT_TRUE(table.add(7, [](gamepeer::Call&) { return gamepeer::Call::ok(); }));
    // The second handler for 7 is turned down, and so is an empty one for 8. Neither leaves a
    // trace: 7 is listed once and 8 cannot be found.
    EXPECT_FALSE(table.add(7, [](gamepeer::Call&) { return Value(); }));
    EXPECT_FALSE(table.add(8, gamepeer::Handler()));
    EXPECT_EQ(table.numbers(), std::vector<int>{7});
    EXPECT_EQ(table.find(8), nullptr);
}

// Every request goes to session 1 with an id counted up from 40. The send() declared here hides
// the one of the base class, which is why it has to name that one in full.
class WandererPeer : public GamePeerTest {
protected:
    void SetUp() override {
        ASSERT_EQ(ask(1, R"({"cmd": 9001, "id": 2, "plat_name": "qk_wanderer", "ticket": "t", "s_id": 1})")["result"].asInt(-1), 0);
    }
    // Sets the number and the id last, so members taken from a test's JSON text cannot override
    // them.
    Value request(int cmd, Value members) {
        members.set("cmd", cmd).set("id", ++id_);
        return members;
    }
    std::vector<Value> send(const Value& request) { return GamePeerTest::send(1, request.toCompactString()); }
    int id_ = 40;
};

TEST_F(WandererPeer, ASchemeIsSavedWithItsTextOrIntegerNumberAndPushedBeforeTheReply) {
    // Dereferencing makes a Role of the test's own, to compare with what the peer holds after the
    // requests.
    const gamepeer::Role before = *peer_.role("qk_wanderer", 1);
    const ValueRef arts = before.record["gOutKF"];
    // Entries 0 and 2 are used below, so three learned arts are the least this test can work with.
    ASSERT_GE(arts.size(), 3u);
    const std::string a = std::to_string(arts[0]["_id"].asInt());
    const std::string b = std::to_string(arts[2]["_id"].asInt());
    // The scheme number may arrive as an integer or as text, but it is always stored under a text
    // key: 2 and "2" name the same scheme.
    const struct {
        Value p;
        const char* key;
    } cases[] = {{Value(2), "2"}, {Value("7"), "7"}, {Value("1"), "1"}};
    for (const auto& c : cases) {
        // The five slots are sent as one comma-separated text and stored as a list of numbers,
        // with 0 for an empty slot. The later art comes first, so a peer that sorted the slots
        // would fail.
        const std::vector<Value> out = send(request(260, Value::object().set("p", c.p).set("kf", b + ",0," + a + ",0,0")));
        ASSERT_EQ(out.size(), 2u) << c.key;
        EXPECT_EQ(out[0]["push"].asString(), "g.kf");
        EXPECT_EQ(out[0]["value"].keys(), std::vector<std::string>{c.key});  // only the scheme that changed
        EXPECT_EQ(out[0]["value"][c.key], testkit::json("[" + b + ", 0, " + a + ", 0, 0]"));
        EXPECT_EQ(out[1]["result"].asInt(-1), 0);
        EXPECT_EQ(peer_.role("qk_wanderer", 1)->kf[c.key], out[0]["value"][c.key]);
    }
    // The other schemes stay as they were.
    EXPECT_EQ(peer_.role("qk_wanderer", 1)->kf["4"], before.kf["4"]);
}

TEST_F(WandererPeer, ABeltAndASchemeTogetherSendTheChangeThenThePushThenTheReply) {
    // Both parts succeed in one request. The belt belongs to the player record and goes out as a
    // change, while the scheme is kept apart and goes out as a push.
    const std::vector<Value> out =
        send(request(260, Value::object().set("p", "1").set("kf", "0,0,0,0,0").set("belt", "5003,0,5001,0,0")));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["playerData"].keys(), std::vector<std::string>{"belt"});
    EXPECT_EQ(out[0]["playerData"]["belt"], testkit::json("[5003, 0, 5001, 0, 0]"));
    EXPECT_EQ(out[1]["push"].asString(), "g.kf");
    EXPECT_EQ(out[1]["value"]["1"], testkit::json("[0, 0, 0, 0, 0]"));
    EXPECT_EQ(out[2]["id"].asInt(), id_);
    EXPECT_EQ(out[2]["result"].asInt(-1), 0);
    EXPECT_EQ(peer_.role("qk_wanderer", 1)->record["belt"], out[0]["playerData"]["belt"]);
}

TEST_F(WandererPeer, BadSchemesAndBeltsAreRefusedWithATextAndChangeNothing) {
    const gamepeer::Role before = *peer_.role("qk_wanderer", 1);
    // Each case has one fault. The scheme number is missing, a list, not wholly a number, or 8,
    // which does not exist. The slots are four instead of five, end in a comma, or hold a negative
    // number or an unlearned art. The belt holds something other than medicine, or is a list
    // instead of a text.
    const struct {
        const char* members;
        const char* desp;
    } cases[] = {
        {R"({"kf": "0,0,0,0,0"})", "请求参数错误：p"},
        {R"({"p": [1], "kf": "0,0,0,0,0"})", "请求参数错误：p"},
        {R"({"p": "1x", "kf": "0,0,0,0,0"})", "请求参数错误：p"},
        {R"({"p": 8, "kf": "0,0,0,0,0"})", "技能方案不存在"},
        {R"({"p": 1, "kf": 5})", "请求参数错误：kf"},
        {R"({"p": 1, "kf": "0,0,0,0"})", "技能方案格式错误"},
        {R"({"p": 1, "kf": "0,0,0,0,0,"})", "技能方案格式错误"},
        {R"({"p": 1, "kf": "0,-1,0,0,0"})", "技能方案格式错误"},
        {R"({"p": 1, "kf": "999,0,0,0,0"})", "尚未学会该武功"},
        {R"({"p": 1, "belt": "5100,0,0,0,0"})", "只能携带药品"},
        {R"({"p": 1, "belt": ["5001"]})", "请求参数错误：belt"},
    };
    for (const auto& c : cases) {
        const std::vector<Value> out = send(request(260, testkit::json(c.members)));
        ASSERT_EQ(out.size(), 1u) << c.members;
        EXPECT_EQ(out[0]["result"].asInt(), 1) << c.members;
        EXPECT_EQ(GB2312ToUTF8(out[0]["desp"].asString()), c.desp) << c.members;
    }
    const ValueRef arts = before.record["gOutKF"];
    const std::string a = std::to_string(arts[0]["_id"].asInt());
    // Built apart from the table because it needs an art that this role has learned; an unlearned
    // one would be refused for that reason first.
    const std::vector<Value> twice = send(request(260, Value::object().set("p", 1).set("kf", a + ",0," + a + ",0,0")));
    EXPECT_EQ(GB2312ToUTF8(twice.back()["desp"].asString()), "同一武功只能放入一格");
    // Compared once after all the refusals, so a partial write by any of them would be seen here.
    EXPECT_EQ(peer_.role("qk_wanderer", 1)->kf, before.kf);
    EXPECT_EQ(peer_.role("qk_wanderer", 1)->record, before.record);
}

TEST_F(WandererPeer, TheAutomaticMedicineIsWrittenIntoTheBase2BlockPushedBeforeTheReply) {
    const Value base2 = peer_.role("qk_wanderer", 1)->base2;
    // Switching on and then off shows that 0 is really written: the fallback of -1 would give away
    // a member that had been dropped instead.
    for (int on : {1, 0}) {
        const std::vector<Value> out = send(request(38, Value::object().set("isAutoAdd", on)));
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0]["push"].asString(), "g.base2");
        EXPECT_EQ(out[0]["value"]["isAutoAdd"].asInt(-1), on);
        EXPECT_EQ(out[0]["value"]["vip"], base2["vip"]);  // the whole block
        EXPECT_EQ(out[1]["result"].asInt(-1), 0);
        EXPECT_EQ(peer_.role("qk_wanderer", 1)->base2["isAutoAdd"].asInt(-1), on);
    }
    // The switch is absent, a text, or a number other than 0 and 1.
    for (const char* members : {"{}", R"({"isAutoAdd": "1"})", R"({"isAutoAdd": 2})"}) {
        const std::vector<Value> out = send(request(38, testkit::json(members)));
        ASSERT_EQ(out.size(), 1u) << members;
        EXPECT_EQ(out[0]["result"].asInt(), 1) << members;
        EXPECT_FALSE(GB2312ToUTF8(out[0]["desp"].asString()).empty());
    }
}

// The wanderer's stage 10120 (three stars) and its elite twin 20120 (three stars, two fights used).
TEST_F(WandererPeer, SweepsAreCheckedThenPaidInTicketsAndEnergyWithOneGainPerSweep) {
    // Eight sweeps would need 48 energy where the wanderer has 45. The elite stage allows three
    // fights and two are used, so two more sweeps would make four. Stage 10120 is not an elite one
    // and does not go with strong 1.
    const struct {
        const char* members;
        const char* desp;
    } refusals[] = {
        {R"({"strong": 0, "count": 1})", "请求参数错误：fid"},
        {R"({"fid": 10120, "strong": 0, "count": 0})", "扫荡次数错误"},
        {R"({"fid": 10120, "strong": 1, "count": 1})", "关卡难度错误"},
        {R"({"fid": 424242, "strong": 1, "count": 1})", "关卡不存在"},
        {R"({"fid": 10310, "strong": 0, "count": 1})", "三星通关后才能扫荡"},
        {R"({"fid": 20030, "strong": 1, "count": 1})", "三星通关后才能扫荡"},
        {R"({"fid": 10120, "strong": 0, "count": 8})", "体力不足!"},  // 45 energy, 6 a sweep
        {R"({"fid": 20120, "strong": 1, "count": 2})", "今日挑战次数已用完"},
    };
    const gamepeer::Role before = *peer_.role("qk_wanderer", 1);
    for (const auto& r : refusals) {
        const std::vector<Value> out = send(request(383, testkit::json(r.members)));
        ASSERT_EQ(out.size(), 1u) << r.members;
        EXPECT_EQ(GB2312ToUTF8(out[0]["desp"].asString()), r.desp) << r.members;
    }
    EXPECT_EQ(peer_.role("qk_wanderer", 1)->record, before.record);

    // Two sweeps cost 12 energy and two tickets, and pay 400 money and 240 experience. The energy
    // goes from 45 to 33.
    const std::vector<Value> out = send(request(383, testkit::json(R"({"fid": 10120, "strong": 0, "count": 2})")));
    ASSERT_EQ(out.size(), 3u);
    const ValueRef change = out[0]["playerData"];
    EXPECT_EQ(change["gBase"]["energy"].asInt(), 45 - 12);
    EXPECT_EQ(change["gBase"]["money"].asInt(), before.record["gBase"]["money"].asInt() + 2 * 200);
    EXPECT_EQ(change["gRole"]["exp"].asInt(), before.record["gRole"]["exp"].asInt() + 2 * 120);
    EXPECT_EQ(out[1]["notice"].asString(), "g.base");
    // One entry for each sweep, holding that sweep's gain and not the total.
    const ValueRef get = out[2]["get"];
    ASSERT_EQ(get.size(), 2u);
    EXPECT_EQ(get[0]["money"].asInt(), 200);
    EXPECT_EQ(get[1]["props"], testkit::json(R"([{"i": 6001, "c": 1}])"));  // class 1: the "20" drops
    const Value bag(peer_.role("qk_wanderer", 1)->record["bag"]);
    // Adds up all matching entries, so the result holds even if the goods are spread over several
    // of them.
    auto count = [&](int goods) {
        int n = 0;
        for (size_t i = 0; i < bag.size(); ++i) n += bag[i]["i"].asInt() == goods ? bag[i]["c"].asInt() : 0;
        return n;
    };
    EXPECT_EQ(count(2009), 15 - 2);
    EXPECT_EQ(count(6001), 25 + 2);

    // An elite sweep spends a try.
    const std::vector<Value> elite = send(request(383, testkit::json(R"({"fid": 20120, "strong": 1, "count": 1})")));
    ASSERT_EQ(elite.back()["result"].asInt(-1), 0);
    // Two fights were used and this sweep is the third, which is also the last one for the day.
    EXPECT_EQ(peer_.role("qk_wanderer", 1)->record["fuben"]["20120"]["fight"].asInt(), 3);
}

TEST_F(WandererPeer, ABoughtTryGivesOneEliteFightBackForTheGoldOfTheDaysPrice) {
    // The price is 20 gold, and the used fights go from 2 to 1. The second purchase below brings
    // them to 0, which is why a third one is refused although gold is left.
    const std::vector<Value> out = send(request(489, Value::object().set("fid", 20120)));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["playerData"]["gBase"]["gold"].asInt(), 860 - 20);
    EXPECT_EQ(out[0]["playerData"]["fuben"]["20120"], testkit::json(R"({"star": 3, "fight": 1, "buy": 1})"));
    EXPECT_EQ(out[2]["result"].asInt(-1), 0);
    ASSERT_EQ(send(request(489, Value::object().set("fid", 20120))).back()["result"].asInt(-1), 0);
    const struct {
        Value members;
        const char* desp;
    } refusals[] = {
        {Value::object().set("fid", 20120), "挑战次数已满"},  // no fight used any more
        {Value::object().set("fid", 10120), "关卡不存在"},
        {Value::object().set("fid", "20120"), "请求参数错误：fid"},
    };
    for (const auto& r : refusals) {
        EXPECT_EQ(GB2312ToUTF8(send(request(489, r.members)).back()["desp"].asString()), r.desp);
    }
    // 820 is left: two purchases were paid and the refusals cost nothing.
    EXPECT_EQ(peer_.role("qk_wanderer", 1)->record["gBase"]["gold"].asInt(), 860 - 40);
}

TEST_F(GamePeerTest, ATryCostsGoldTheRoleHas) {
    Value data = peerData();
    data.update("commerce", [](Value& commerce) {
        commerce.update("roles", [](Value& roles) {
            roles.update("qk_wanderer/1", [](Value& role) {
                // Replaces the whole gBase block with one that has only gold, one short of the
                // price of 20.
                role.update("player", [](Value& player) { player.set("gBase", testkit::json(R"({"gold": 19})")); });
            });
        });
    });
    // The fixture's peer was built from the unedited data, so the changed data needs a peer of its
    // own.
    GamePeer peer(data, kSalt);
    peer.handle(1, R"({"cmd": 9001, "id": 2, "plat_name": "qk_wanderer", "ticket": "t", "s_id": 1})");
    Value reply;
    ASSERT_TRUE(Value::parse(peer.handle(1, R"({"cmd": 489, "id": 3, "fid": 20120})").back(), reply));
    EXPECT_EQ(GB2312ToUTF8(reply["desp"].asString()), "元宝不足");
}

TEST_F(WandererPeer, AStageOfTheTablesIsFoughtWithTheSampleFightersAndPaysItsDrops) {
    auto summary = [] {
        Value c = Value::object();
        c.set("cmd", 56).set("aIsWin", 1).set("health", 900).set("fightTime", 30000);
        return c.toStyledString();
    };
    const Value start = send(request(381, testkit::json(R"({"fid": 10310, "strong": 0})"))).back();
    ASSERT_EQ(start["result"].asInt(-1), 0);
    EXPECT_TRUE(start["role1"].isObject());
    // Looks through both entries by name, so the test does not depend on which fighter is listed
    // first.
    bool named = false;
    for (size_t i = 0; i < start["ric"]["roles"].size(); ++i) {
        named = named || GB2312ToUTF8(start["ric"]["roles"][i]["name"].asString()) == "头目";
    }
    EXPECT_TRUE(named) << "the stage's last enemy";
    // Here the end message is parsed and written out again. The digest still fits, because the
    // summary is a text member and its characters come through unchanged.
    const std::vector<Value> out = send(testkit::json(endMessage(summary())));
    ASSERT_EQ(out.size(), 3u);
    // Winning 10310 moves the furthest stage on to 10320.
    EXPECT_EQ(out[0]["playerData"]["nowFightFubenId"].asInt(), 10320);  // the next stage of the tables opens
    EXPECT_EQ(out[0]["playerData"]["fuben"]["10310"]["star"].asInt(), 3);
    const ValueRef fo = out[2]["FinishCourse"]["fo"];
    EXPECT_EQ(fo["fType"].asInt(), 12);
    EXPECT_EQ(fo["exp"].asInt(), 120);
    EXPECT_EQ(fo["money"].asInt(), 400);
    EXPECT_EQ(fo["props"], testkit::json(R"([{"i": 6001, "c": 1}])"));

    // The elite twin counts its fight; with every try used it does not start.
    ASSERT_EQ(send(request(381, testkit::json(R"({"fid": 20120, "strong": 1})"))).back()["result"].asInt(-1), 0);
    const std::vector<Value> elite = send(testkit::json(endMessage(summary())));
    // The third and last elite fight of the day is counted when it ends, so the next start is
    // refused before any fight begins.
    EXPECT_EQ(elite[0]["playerData"]["fuben"]["20120"]["fight"].asInt(), 3);
    EXPECT_EQ(GB2312ToUTF8(send(request(381, testkit::json(R"({"fid": 20120, "strong": 1})"))).back()["desp"].asString()),
              "今日挑战次数已用完");
}

TEST_F(GamePeerTest, TheEnergyQueryGivesThePurchasesLeftByVipLevel) {
    Value data = peerData();
    // Two prepared roles of different VIP levels, one of which bought twice today.
    Value roles = testkit::json(R"({
        "qk_low/1": {"name": "甲", "base2": {"vip": 0}},
        "qk_high/1": {"name": "乙", "base2": {"vip": 5}, "state": {"energyBought": 2}}})");
    // The list is indexed by VIP level: level 0 has 2 purchases, and level 5 has 7. The second
    // role has used two of its seven, which leaves 5.
    data.update("commerce", [&](Value& commerce) {
        commerce.set("energy_buys_by_vip", testkit::json("[2, 3, 4, 5, 6, 7]"));
        commerce.set("roles", roles);
    });
    GamePeer peer(data, kSalt);
    const struct {
        const char* account;
        int left;
    } cases[] = {{"qk_low", 2}, {"qk_high", 7 - 2}};
    // Each account logs in on a session of its own in the same peer, so the answers must come from
    // the right role.
    int session = 1;
    for (const auto& c : cases) {
        peer.handle(session, std::string(R"({"cmd": 9001, "id": 2, "plat_name": ")") + c.account + R"(", "ticket": "t", "s_id": 1})");
        Value reply;
        ASSERT_TRUE(Value::parse(peer.handle(session, R"({"cmd": 395, "id": 3})").back(), reply));
        EXPECT_EQ(reply["result"].asInt(-1), 0) << c.account;
        EXPECT_EQ(reply["energyBuyNum"].asInt(-1), c.left) << c.account;
        ++session;
    }
}

TEST_F(GamePeerTest, EachRolesDrawsReplayFromTheSeedInTheData) {
    // Draws from a copy of the role, so the peer's own sequence does not move and each call for
    // the same role begins at the same point. Twelve numbers below 1000 make it very unlikely that
    // two different sequences agree by chance.
    auto drawsOf = [](const GamePeer& peer, const std::string& account) {
        gamepeer::Role role = *peer.role(account, 1);
        std::vector<int> out;
        for (int i = 0; i < 12; ++i) out.push_back(role.draws.below(1000));
        return out;
    };
    Value data = peerData();
    data.update("login", [](Value& login) {
        login.set("roles", testkit::json(R"({"qk_a/1": {"name": "丙"}, "qk_b/1": {"name": "丁"}})"));
    });
    // Two peers on the same data must give equal draws for the same account, while two accounts in
    // one peer must differ.
    GamePeer first(data, kSalt);
    GamePeer second(data, kSalt);
    EXPECT_EQ(drawsOf(first, "qk_a"), drawsOf(second, "qk_a"));
    EXPECT_NE(drawsOf(first, "qk_a"), drawsOf(first, "qk_b"));
    // Raises the seed by one and changes nothing else, so a difference in the draws can only come
    // from the seed.
    data.update("login", [](Value& login) { login.set("draw_seed", login["draw_seed"].asInt() + 1); });
    GamePeer reseeded(data, kSalt);
    EXPECT_NE(drawsOf(first, "qk_a"), drawsOf(reseeded, "qk_a"));
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

// A copy of the data folder with one file replaced.
class BrokenData : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs at the same time apart. A folder left by an earlier
        // process with the same id is removed before the copy.
        dir_ = std::filesystem::temp_directory_path() / ("vek-game-data-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::copy(GamePeer::defaultDataDir(), dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void write(const std::string& file, const std::string& text) { std::ofstream(dir_ / file, std::ios::binary) << text; }
    // Expects the data to be refused and returns the text of the fault; data that is accepted
    // fails the test here.
    std::string error() {
        std::string error;
        EXPECT_FALSE(GamePeer::readData(dir_.string(), error));
        return error;
    }
    std::filesystem::path dir_;
};

TEST_F(BrokenData, AFileThatIsMissingOrMalformedIsNamedWithItsFault) {
    {
        // The untouched copy must be accepted first, or the faults below could not be put down to
        // the file that was changed.
        std::string none;
        EXPECT_TRUE(GamePeer::readData(dir_.string(), none)) << none;
    }
    // Only part of each message is given. Cases that aim at a later check carry valid parts for
    // the earlier ones: to reach "sample", the world data needs a complete mining block. The pool
    // entry before it has a minimum of 5 above its maximum of 1.
    const struct {
        const char* file;
        const char* text;  // null: the file is removed
        const char* fault;
    } cases[] = {
        {"items.json", nullptr, "items.json: cannot be read"},
        {"social.json", "[1, 2]", "social.json: cannot be read or is not a JSON object"},
        {"login.json", R"({"names": {}, "new_role": {"gBase": {}, "gRole": {}}, "new_base2": {}})", "login.json: \"names.surnames\""},
        {"world.json", R"({"stages": {"10010": {"name": "x", "start": {}}}})", "world.json: stage \"10010\" needs"},
        {"world.json", R"({"stages": {}, "mining": {"runs": 2, "prices": [], "purses": {}, "pool": []}})", "world.json: \"mining.prices\""},
        {"world.json", R"({"stages": {}, "mining": {"runs": 2, "prices": [20], "purses": {}, "pool": [{"i": 2002, "min": 5, "max": 1, "weight": 1}]}})",
         "world.json: \"mining.pool\" entry 0"},
        {"world.json", R"({"stages": {}, "mining": {"runs": 2, "prices": [20], "purses": {}, "pool": [{"i": 2002, "min": 1, "max": 5, "weight": 1}]},
                          "sample": {"fight": "10010", "exp": 1, "energy": 6}})", "world.json: \"sample\" needs"},
        {"commerce.json", R"({"energy_buys_by_vip": [2, "3"]})", "commerce.json: \"energy_buys_by_vip\""},
        {"martial.json", R"({"roles": {"qk_a": {}}})", "martial.json: role \"qk_a\" is not named"},
        {"martial.json", R"({"roles": {"qk_a/1": {"player": []}}})", "martial.json: role \"qk_a/1\": \"player\""},
        {"fights.json", R"({"streams": {"a": {"win": 1, "records": [{"s": 2}]}}})", "does not begin with a set-up record"},
        {"fights.json", R"({"streams": {"a": {"win": 1, "records": [{"s": 10}, {"s": 5}]}}})", "carries a finish record"},
    };
    for (const auto& c : cases) {
        // The file is read before it is broken and written back at the end of the round, so each
        // case has exactly one bad file. Binary mode keeps the bytes the same.
        const std::string original = [&] {
            std::ifstream in(dir_ / c.file, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            return text.str();
        }();
        if (c.text) {
            write(c.file, c.text);
        } else {
            std::filesystem::remove(dir_ / c.file);
        }
        const std::string fault = error();
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        write(c.file, original);
    }
}

// ---- the main quest

TEST_F(WandererPeer, TheTalkQuestIsAcceptedFulfilledAtOnceAndHandedInForItsRewards) {
    const gamepeer::Role before = *peer_.role("qk_wanderer", 1);
    // The quest numbers and rewards below hold only if the data starts the wanderer on quest 1031.
    ASSERT_EQ(before.record["gBase"]["task"].asInt(), 1031);
    const auto desp = [](const std::vector<Value>& out) { return GB2312ToUTF8(out.back()["desp"].asString()); };

    // Command 356 accepts the quest and 355 hands it in. The state is 0 before it is accepted, 1
    // while under way and 2 when it can be handed in.
    EXPECT_EQ(desp(send(request(355, Value::object()))), "任务尚未完成") << "nothing to hand in in state 0";
    std::vector<Value> out = send(request(356, Value::object()));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["playerData"]["gBase"]["taskState"].asInt(), 2) << "a talk quest: fulfilled at once";
    EXPECT_EQ(out[1]["notice"].asString(), "g.base");
    EXPECT_EQ(out[2]["result"].asInt(-1), 0);
    EXPECT_EQ(desp(send(request(356, Value::object()))), "任务已领取");

    out = send(request(355, Value::object()));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[2]["result"].asInt(-1), 0);
    const gamepeer::Role after = *peer_.role("qk_wanderer", 1);
    // The change must carry the values that were stored in the end, with the next quest and its
    // state among them, so the client needs no further query.
    for (const char* member : {"gold", "money", "task", "taskState"}) {
        EXPECT_EQ(out[0]["playerData"]["gBase"][member], after.record["gBase"][member]) << member;
    }
    EXPECT_EQ(out[0]["playerData"]["bag"], after.record["bag"]);
    EXPECT_EQ(after.record["gBase"]["gold"].asInt(), before.record["gBase"]["gold"].asInt() + 20);
    EXPECT_EQ(after.record["gBase"]["money"].asInt(), before.record["gBase"]["money"].asInt() + 500);
    EXPECT_EQ(gamepeer::bagCount(after.record["bag"], 6001), gamepeer::bagCount(before.record["bag"], 6001) + 1);
    EXPECT_EQ(gamepeer::bagCount(after.record["bag"], 5001), gamepeer::bagCount(before.record["bag"], 5001) + 2);
    // Handing in moves on to the next quest but does not accept it: the state is back at 0, and so
    // the second attempt to hand in fails.
    EXPECT_EQ(after.record["gBase"]["task"].asInt(), 1032);
    EXPECT_EQ(after.record["gBase"]["taskState"].asInt(), 0);
    EXPECT_EQ(desp(send(request(355, Value::object()))), "任务尚未完成");
}

TEST_F(WandererPeer, AStageQuestIsFulfilledByWinningItsStage) {
    // Accepts and hands in the talk quest 1031, since the stage quest only comes after it.
    send(request(356, Value::object()));
    send(request(355, Value::object()));
    // Quest 1032: a stage quest on 10310, accepted into state 1.
    std::vector<Value> out = send(request(356, Value::object()));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["playerData"]["gBase"]["taskState"].asInt(), 1);
    EXPECT_EQ(GB2312ToUTF8(send(request(355, Value::object())).back()["desp"].asString()), "任务尚未完成");

    // The same winning summary serves both fights; which stage is won depends on the fight that
    // was started and not on the summary.
    Value c = Value::object();
    c.set("cmd", 56).set("aIsWin", 1).set("health", 900).set("fightTime", 30000);
    // Another stage won leaves the quest under way; its own stage fulfils it.
    ASSERT_EQ(send(request(381, testkit::json(R"({"fid": 10230, "strong": 0})"))).back()["result"].asInt(-1), 0);
    send(testkit::json(endMessage(c.toStyledString())));
    EXPECT_EQ(peer_.role("qk_wanderer", 1)->record["gBase"]["taskState"].asInt(), 1);
    ASSERT_EQ(send(request(381, testkit::json(R"({"fid": 10310, "strong": 0})"))).back()["result"].asInt(-1), 0);
    out = send(testkit::json(endMessage(c.toStyledString())));
    ASSERT_FALSE(out.empty());
    // The fulfilled state is part of the same change as the stage's reward, with no request to the
    // quest commands in between.
    EXPECT_EQ(out[0]["playerData"]["gBase"]["taskState"].asInt(), 2);
    EXPECT_EQ(send(request(355, Value::object())).back()["result"].asInt(-1), 0);
    EXPECT_EQ(peer_.role("qk_wanderer", 1)->record["gBase"]["task"].asInt(), 1033);
}

TEST_F(WandererPeer, AMoveGoesOnlyToACityTheQuestHasUnlockedAndWritesTheCityBeforeTheReply) {
    // The unlocked cities depend on the quest, so the lists of allowed and refused cities below
    // belong to quest 1031.
    ASSERT_EQ(peer_.role("qk_wanderer", 1)->record["gBase"]["task"].asInt(), 1031);
    std::vector<Value> out = send(request(106, testkit::json(R"({"sid": 6602})")));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]["playerData"]["gPlayer"]["sceneId"].asInt(), 6602);
    EXPECT_EQ(out[1]["result"].asInt(-1), 0);
    EXPECT_EQ(peer_.role("qk_wanderer", 1)->record["gPlayer"]["sceneId"].asInt(), 6602);
    EXPECT_EQ(peer_.role("qk_wanderer", 1)->record["gPlayer"]["clothes"].asInt(), 1501) << "merged, not replaced";

    // Four cities are refused for their number or its type and one request names none. All get the
    // same text, so a client cannot tell a mistyped city from a locked one.
    for (const char* refused : {R"({"sid": 6000})", R"({"sid": 10002})", R"({"sid": 6603})", R"({"sid": "6601"})", "{}"}) {
        out = send(request(106, testkit::json(refused)));
        ASSERT_EQ(out.size(), 1u) << refused;
        EXPECT_NE(out[0]["result"].asInt(0), 0) << refused;
        EXPECT_EQ(GB2312ToUTF8(out[0]["desp"].asString()), "该城市尚未开放") << refused;
    }
    EXPECT_EQ(peer_.role("qk_wanderer", 1)->record["gPlayer"]["sceneId"].asInt(), 6602) << "a refusal moves no one";
    EXPECT_EQ(send(request(106, testkit::json(R"({"sid": 6601})"))).back()["result"].asInt(-1), 0);
    // The way back is open too, so 6601 above was refused only because it was sent as text.
    EXPECT_EQ(peer_.role("qk_wanderer", 1)->record["gPlayer"]["sceneId"].asInt(), 6601);
}

}  // namespace
}  // namespace vek
