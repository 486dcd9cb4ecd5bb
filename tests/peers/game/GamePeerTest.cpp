#include "peers/game/GamePeer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/services/crypto/Md5.h"
#include "host/services/text/TextConversion.h"
#include "peers/PeerTestClients.h"

namespace vek {
namespace {

using namespace std::chrono_literals;

constexpr const char* kSalt = "0123456789abcdefghijklmnopqrstuvwxyz01";

Value parse(const std::string& text) {
    Value value;
    EXPECT_TRUE(Value::parse(text, value)) << text;
    return value;
}

class GamePeerTest : public ::testing::Test {
protected:
    GamePeerTest() : peer_(*GamePeer::readDataFile(GamePeer::defaultDataFile()), kSalt) {}

    // Sends one request on `session` and gives every message that came back, parsed.
    std::vector<Value> send(int session, const std::string& json) {
        std::vector<Value> out;
        for (const std::string& text : peer_.handle(session, json)) out.push_back(parse(text));
        return out;
    }
    Value ask(int session, const std::string& json) {
        std::vector<Value> out = send(session, json);
        return out.empty() ? Value() : out.back();
    }
    void login(int session, const std::string& plat = "qk_newcomer") {
        ASSERT_EQ(ask(session, R"({"cmd": 9001, "id": 2, "plat_name": ")" + plat +
                                   R"(", "ticket": "tk-1", "time": 1, "s_id": 2})")["result"].asInt(-1),
                  0);
    }
    std::vector<Value> createRole(int session, const std::string& nameUtf8, int head = 92) {
        Value request = Value::object();
        request.set("cmd", 1).set("id", 5).set("name", UTF8ToGB2312(nameUtf8)).set("head", head);
        request.set("clothes", 1501).set("color", 4);
        return send(session, request.toCompactString());
    }
    static std::string endMessage(const std::string& summary, const std::string& salt = kSalt) {
        Value end = Value::object();
        end.set("cmd", 99).set("id", 9).set("c", summary).set("s", md5Hex(summary + salt));
        return end.toCompactString();
    }

    GamePeer peer_;
};

TEST_F(GamePeerTest, LoginIsRefusedWithoutAnAccountATicketOrAServer) {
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
    const Value first = ask(1, R"({"cmd": 9001, "id": 2, "plat_name": "qk_newcomer", "ticket": "t", "s_id": 2})");
    EXPECT_TRUE(first["player"]["gRole"].isObject());
    EXPECT_FALSE(first["player"].has("gPlayer"));  // no role on this server: role creation
    EXPECT_GT(first["serverTime"].asInt64(), 0);

    const Value name = ask(1, R"({"cmd": 4, "id": 3, "sex": 0})");
    EXPECT_EQ(name["result"].asInt(-1), 0);
    EXPECT_FALSE(GB2312ToUTF8(name["name"].asString()).empty());

    const std::vector<Value> out = createRole(1, "小龙女", 95);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0]["playerData"]["gRole"]["player"].asString(), UTF8ToGB2312("小龙女") + ".s2");
    EXPECT_EQ(out[0]["playerData"]["gRole"]["bone"].asInt(), 101);
    EXPECT_TRUE(out[0]["playerData"]["gPlayer"].isObject());
    EXPECT_EQ(out[1]["push"].asString(), "g.base2");
    EXPECT_EQ(out[2]["notice"].asString(), "g.role");
    EXPECT_EQ(out[3]["notice"].asString(), "g.base");
    EXPECT_EQ(out[4]["id"].asInt(), 5);
    EXPECT_EQ(out[4]["result"].asInt(-1), 0);
    EXPECT_TRUE(peer_.hasRole("qk_newcomer", 2));
    EXPECT_FALSE(peer_.hasRole("qk_newcomer", 1));

    peer_.closed(1);
    login(7);
    const Value again = ask(7, R"({"cmd": 9001, "id": 2, "plat_name": "qk_newcomer", "ticket": "t", "s_id": 2})");
    EXPECT_TRUE(again["player"]["gPlayer"].isObject());
    EXPECT_EQ(peer_.counts().rolesCreated, 1);
}

TEST_F(GamePeerTest, RoleCreationRefusals) {
    login(1);
    ASSERT_EQ(createRole(1, "萧峰").back()["result"].asInt(-1), 0);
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
    for (const auto& c : cases) {
        const Value reply = createRole(2, c.name, c.head).back();
        EXPECT_EQ(reply["result"].asInt(), 1) << c.name << " " << c.head;
        EXPECT_EQ(GB2312ToUTF8(reply["desp"].asString()), c.desp);
    }
    EXPECT_EQ(GB2312ToUTF8(createRole(1, "乔峰").back()["desp"].asString()), "该服务器上已有角色");
    EXPECT_FALSE(peer_.hasRole("qk_other", 2));
}

class GamePeerFight : public GamePeerTest {
protected:
    void SetUp() override {
        login(1);
        ASSERT_EQ(createRole(1, "令狐冲").back()["result"].asInt(-1), 0);
    }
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
    const int playerId = start["role1"]["_id"].asInt();
    ASSERT_EQ(start["ric"]["roles"].size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const ValueRef entry = start["ric"]["roles"][i];
        EXPECT_EQ(entry["name"].asString() == player, entry["r"].asInt() == playerId);
    }
    EXPECT_NE(start["role2"]["_id"].asInt(), playerId);
    EXPECT_EQ(ask(1, R"({"cmd": 381, "id": 9, "fid": 424242, "strong": 0})")["result"].asInt(), 1);
}

TEST_F(GamePeerFight, TheEndMessageIsAcceptedOnlyWithTheSaltsDigest) {
    ASSERT_EQ(ask(1, R"({"cmd": 381, "id": 8, "fid": 10010, "strong": 0})")["result"].asInt(-1), 0);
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
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]["FinishCourse"], reply["FinishCourse"]);
    EXPECT_EQ(peer_.counts().fightEndsAccepted, 1);
    EXPECT_EQ(peer_.counts().fightEndsRefused, 4);
}

TEST_F(GamePeerTest, EndMessagesNeedAFightAndASalt) {
    GamePeer saltless(*GamePeer::readDataFile(GamePeer::defaultDataFile()), "");
    for (GamePeer* peer : {&peer_, &saltless}) {
        ASSERT_FALSE(peer->handle(1, R"({"cmd": 9001, "id": 2, "plat_name": "qk", "ticket": "t", "s_id": 1})").empty());
        Value role = Value::object();
        role.set("cmd", 1).set("id", 3).set("name", UTF8ToGB2312("石破天")).set("head", 90).set("color", 2);
        peer->handle(1, role.toCompactString());
    }
    EXPECT_EQ(GB2312ToUTF8(ask(1, endMessage("{}"))["desp"].asString()), "没有进行中的战斗");
    saltless.handle(1, R"({"cmd": 381, "id": 4, "fid": 10010, "strong": 0})");
    const Value refused = parse(saltless.handle(1, endMessage(R"({"cmd": 56, "aIsWin": 1, "health": 1, "fightTime": 1})", "")).back());
    EXPECT_EQ(GB2312ToUTF8(refused["desp"].asString()), "战斗校验失败");
}

TEST_F(GamePeerTest, UnknownCommandsAndRequestsBeforeTheLoginFailWithATextAndGarbageIsIgnored) {
    const Value early = ask(1, R"({"cmd": 47, "id": 3})");
    EXPECT_EQ(early["result"].asInt(), 1);
    EXPECT_EQ(GB2312ToUTF8(early["desp"].asString()), "请先登录");
    login(1);
    const Value unknown = ask(1, R"({"cmd": 47, "id": 4})");
    EXPECT_EQ(unknown["id"].asInt(), 4);
    EXPECT_EQ(unknown["result"].asInt(), 1);
    EXPECT_EQ(GB2312ToUTF8(unknown["desp"].asString()), "未知的命令");
    for (const char* garbage : {"", "not json", "[1, 2]", R"({"cmd": 4})", R"({"cmd": 4, "id": "7"})"}) {
        EXPECT_TRUE(peer_.handle(1, garbage).empty()) << garbage;
    }
    EXPECT_EQ(ask(1, R"({"cmd": 488, "id": 5, "sign": 1002})")["result"].asInt(), 1);  // no role yet
}

// The local address of a listening TCP socket on `port`, as /proc/net/tcp shows it.
std::string listeningAddress(uint16_t port) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        const size_t colon = local.find(':');
        if (colon == std::string::npos || state != "0A") continue;
        if (std::stoul(local.substr(colon + 1), nullptr, 16) == port) return local.substr(0, colon);
    }
    return "";
}

TEST_F(GamePeerTest, ServesOverLoopbackOnlyAndStopsByItself) {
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

    EXPECT_TRUE(peertest::waitFor([&] { return !peer_.isRunning(); }, 5000ms));
}

}  // namespace
}  // namespace vek
