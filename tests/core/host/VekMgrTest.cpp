/*
 * Checks the shared manager that sends requests, sorts server messages, and keeps the player data,
 * settings and clocks. The tests that reach it through shareVekMgr create a Runtime first, and the
 * state it gathers does not carry over from one Runtime to the next. NetKit plays the server: it
 * records what was sent and feeds answers and messages back in, with no real network. Time moves
 * just when the director is stepped, so the connection and clock tests are exact.
 */
#include "core/host/VekMgr.h"

#include <gtest/gtest.h>

#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/RequestRoad.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::json;

TEST(VekMgrJson, HelpersSetMembersAndNumericKeysNameTheirDecimalText) {
    // Starts without content; the helpers turn it into an object as they add members.
    Value request;
    VekMgr::addJsonInt(request, "cmd", 381);
    VekMgr::addJsonString(request, "name", "x");
    VekMgr::addJsonDouble(request, "rate", 0.5);
    VekMgr::addJsonValue(request, "list", json("[1, 2]"));
    EXPECT_EQ(request["cmd"].asInt(), 381);
    EXPECT_EQ(request["name"].asString(), "x");
    EXPECT_DOUBLE_EQ(request["rate"].asDouble(), 0.5);
    EXPECT_EQ(request["list"].size(), 2u);

    const Value table = json(R"({"1": "one", "20": {"n": "twenty"}})");
    EXPECT_EQ(VekMgr::getVEKJsonData(table, 1).asString(), "one");
    EXPECT_EQ(VekMgr::getJsonData(table, 20)["n"].asString(), "twenty");
    // An absent key gives null. So does a number used on an array, since the number is looked up
    // as the text of a member name and never as an index.
    EXPECT_TRUE(VekMgr::getJsonData(table, 2).isNull());
    EXPECT_TRUE(VekMgr::getJsonData(json("[5]"), 0).isNull());

    // Starts as a number to show that a successful read replaces the old value whole. A failed
    // read returns false and leaves the last good value in place, so a caller must look at the
    // result and not at the output.
    Value out = json("7");
    EXPECT_TRUE(VekMgr::readJson(R"({"result": 0})", out));
    EXPECT_EQ(out["result"].asInt(-1), 0);
    EXPECT_FALSE(VekMgr::readJson("{\"result\":", out));
    EXPECT_EQ(out["result"].asInt(-1), 0);  // unchanged
}

TEST(VekMgrRoad, SendMsgFromQulMakesThePendingCommandAndFilesTheHandler) {
    Runtime runtime;
    testkit::NetKit net;
    struct Screen : Object {
        std::vector<Value> replies;
        void onBack(const Args& args) { replies.push_back(Value(args.value(2))); }
    };
    auto screen = std::make_shared<Screen>();
    // The request id is added to the pending command on sending, and the reply below carries the
    // same 2. The handler finds the reply at argument 2.
    shareVekMgr().sendMsgFromQul(json(R"({"cmd": 47})"), register_(screen, &Screen::onBack));
    EXPECT_EQ(shareVekMgr().getTempComm()["cmd"].asInt(), 47);
    EXPECT_EQ(shareVekMgr().getTempComm()["id"].asInt(), 2);
    ASSERT_EQ(net.requestCount(), 1u);

    net.replyToLast(47, json(R"({"result": 0, "list": []})"));
    ASSERT_EQ(screen->replies.size(), 1u);
    EXPECT_EQ(screen->replies[0]["id"].asInt(), 2);
    EXPECT_TRUE(screen->replies[0]["list"].isArray());
}

TEST(VekMgrConnection, LogsInOnTheConnectionAndHandsTheAnswerToGotoScene) {
    Runtime runtime;
    testkit::NetKit net;
    VekMgr& mgr = shareVekMgr();
    mgr.m_game_plat_name = "qk";
    mgr.m_token = "secret-token";
    mgr.m_tokenTime = 1700000000;
    mgr.m_serverId = 7;
    Args seen;
    int calls = 0;
    // Stands in for the real scene change and keeps its arguments. The lambda refers to locals of
    // this test, so it must not be called after the test ends.
    registerOpener("gotoScene", [&](const Args& args) {
        seen = args;
        ++calls;
    });

    net.connection().setAutoAccept(true);
    // Returning true means that the address was accepted, not that the connection is up; the step
    // below opens it.
    ASSERT_TRUE(mgr.initSocket("ws://10.0.0.1:8001/echo.ws"));
    EXPECT_FALSE(mgr.isConnectionOk());  // opened at the next director step
    rt().get<Director>().step(1.0 / 60);
    ASSERT_TRUE(mgr.isConnectionOk());
    // Opening the connection sends the login without a further call. It takes the token and server
    // id set above, which is why they must be in place before the step.
    const Value login = net.lastRequest(VekMgr::kLoginCommand);
    EXPECT_EQ(login["ticket"].asString(), "secret-token");
    EXPECT_EQ(login["s_id"].asInt(), 7);
    // The token goes out in the request but must not show up in the log.
    EXPECT_FALSE(rt().get<Log>().contains("secret-token"));
    EXPECT_EQ(net.connection().openedUrls().back(), "ws://10.0.0.1:8001/echo.ws");

    // The answer carries the id of the login request. It has to store the player and the server
    // time as well as open the scene, and gotoScene gets the result code at argument 1.
    net.serverMessage(json(R"({"id": )" + std::to_string(login["id"].asInt()) +
                           R"(, "result": 0, "desp": "", "serverTime": 1800000000,
                              "player": {"gRole": {"player": "hero.s1", "lev": 3}}})"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.integer(1, -1), 0);
    EXPECT_EQ(mgr.getPlayerName(), "hero.s1");
    EXPECT_EQ(mgr.getServerTime(), 1800000000);

    // After closing, a send reports false instead of throwing.
    mgr.onCloseSocket();
    EXPECT_FALSE(mgr.isConnectionOk());
    EXPECT_FALSE(mgr.SendAsynPacket("{}"));
}

TEST(VekMgrConnection, ARefusedAddressAndTextThatIsNotJsonAreReportedNotThrown) {
    Runtime runtime;
    testkit::NetKit net;
    EXPECT_FALSE(shareVekMgr().initSocket("http://nowhere"));
    // The second text is valid JSON but an array, and it is turned down like the broken one
    // because a message has to be an object. Neither one brings the connection down.
    shareVekMgr().onServerMessage("not json at all");
    shareVekMgr().onServerMessage("[1, 2]");
    EXPECT_TRUE(rt().get<Log>().contains("not a JSON object"));
    EXPECT_TRUE(shareVekMgr().isConnectionOk());  // the kit's connection is still up
}

TEST(VekMgrConnection, ServerMessagesReachTheChatAndFightRecordQueues) {
    Runtime runtime;
    testkit::NetKit net;
    VekMgr& mgr = shareVekMgr();
    // The member name decides the queue: "chat" goes to the chat messages and "fightRecord" to the
    // fight records. What is queued is the inner object, so "c" and "s" are read from it directly.
    net.serverMessage(json(R"({"chat": {"t": 1, "s": "a", "r": "", "c": "hi"}})"));
    net.serverMessage(json(R"({"fightRecord": {"s": 13, "t": 0}})"));
    ASSERT_FALSE(mgr.isChatValueEmpty());
    EXPECT_EQ(mgr.popChatFront()["c"].asString(), "hi");
    EXPECT_EQ(mgr.popFightValue()["s"].asInt(), 13);
}

TEST(VekMgrConnection, PushesAndNoticesReachTheCacheAndTheEvents) {
    Runtime runtime;
    testkit::NetKit net;
    struct Listener : Object {
        int money = 0;
        void onMoney() { ++money; }
    };
    auto listener = std::make_shared<Listener>();
    EventDispatcher::getInstance().addEventHandler(Event::updateMoney, &Listener::onMoney, listener);

    // A push stores its value under the named key in GlobalData, while a notice carries no value
    // and raises an event; "g.base" leads to updateMoney. The kit's push and notice helpers below
    // must have the same effect as these written-out messages.
    net.serverMessage(json(R"({"push": "g.mailTips", "value": 3})"));
    net.serverMessage(json(R"({"notice": "g.base"})"));
    EXPECT_EQ(GlobalData::getInstance().getMailTips(), 3);
    EXPECT_EQ(listener->money, 1);

    net.push("g.groupTips", Value(2));
    net.notice("g.base");
    EXPECT_EQ(GlobalData::getInstance().getGroupTips(), 2);
    EXPECT_EQ(listener->money, 2);
}

TEST(VekMgrQueues, FightRecordsAndChatMessagesComeOutOldestFirst) {
    Runtime runtime;
    VekMgr& mgr = shareVekMgr();
    EXPECT_TRUE(mgr.isEmptyFightValue());
    // Taking from an empty queue gives null, so a caller can pop without asking first.
    EXPECT_TRUE(mgr.popFightValue().isNull());
    mgr.addFightValue(json(R"({"s": 10})"));
    mgr.addFightValue(json(R"({"s": 2})"));
    // 10 comes out before 2, so the order is that of arrival and not of the numbers.
    EXPECT_EQ(mgr.popFightValue()["s"].asInt(), 10);
    EXPECT_EQ(mgr.popFightValue()["s"].asInt(), 2);
    EXPECT_TRUE(mgr.isEmptyFightValue());

    mgr.pushChatValue(json(R"({"c": "one"})"));
    mgr.pushChatValue(json(R"({"c": "two"})"));
    EXPECT_EQ(mgr.popChatFront()["c"].asString(), "one");
    mgr.cleanChatValues();
    EXPECT_TRUE(mgr.isChatValueEmpty());
    EXPECT_TRUE(mgr.popChatFront().isNull());
}

TEST(VekMgrClock, FightClockAndServerTimeFollowTheVirtualClock) {
    Runtime runtime;
    VekMgr& mgr = shareVekMgr();
    Director& director = rt().get<Director>();
    // Moves the clock off zero, so the fight clock must count from the moment it is set. The gap
    // is in milliseconds: 1500 gives 1.5 seconds, and 0.25 more gives 1.75.
    director.step(2.0);
    mgr.initPKClockGap(1500);
    EXPECT_DOUBLE_EQ(mgr.pkSecondNow(), 1.5);
    director.step(0.25);
    EXPECT_DOUBLE_EQ(mgr.pkSecondNow(), 1.75);

    mgr.setServerTime(1000);
    director.step(0.9);
    // The server time is given in whole seconds, cut and not rounded: after 0.9 it is still 1000,
    // and after 1.1 in total it is 1001.
    EXPECT_EQ(mgr.getServerTime(), 1000);
    director.step(0.2);
    EXPECT_EQ(mgr.getServerTime(), 1001);
}

TEST(VekMgrConfig, DomainIsTheHostWithAnExplicitPort) {
    const struct {
        const char* url;
        const char* host;
    } cases[] = {
        {"http://tools.example.test/gametool", "tools.example.test"},
        {"https://user@tools.example.test:8080/x?y", "tools.example.test:8080"},
        {"http://127.0.0.1:8301", "127.0.0.1:8301"},
        {"http://127.0.0.1:8301/gametool", "127.0.0.1:8301"},
        {"127.0.0.1:8301", "127.0.0.1:8301"},
        {"http://tools.example.test#top", "tools.example.test"},
        {"tools.example.test", "tools.example.test"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // A new Runtime for each address keeps the settings of one case out of the next.
        Runtime runtime;
        Settings settings;
        settings.domainUrl = c.url;
        shareVekMgr().start(settings);
        EXPECT_EQ(shareVekMgr().getDomain(), c.host) << c.url;
    }
}

TEST(VekMgrConfig, SettingsStringTableAndLoginState) {
    Runtime runtime;
    testkit::NetKit net;
    VekMgr& mgr = shareVekMgr();
    EXPECT_EQ(mgr.getQuDaoType(), 0);
    EXPECT_EQ(mgr.m_loginTicket(), "test-login-ticket");
    EXPECT_EQ(mgr.getStringFromKey("error_nullname"), "名字不能为空");
    // An unknown key gives empty text and leaves its name in the log, so a missing entry can be
    // traced without stopping the game.
    EXPECT_EQ(mgr.getStringFromKey("no_such_key"), "");
    EXPECT_TRUE(rt().get<Log>().contains("no_such_key"));

    EXPECT_FALSE(mgr.m_isNewUser);
    EXPECT_FALSE(mgr.getFlag("isShowNotice"));
    mgr.setFlag("isShowNotice", true);
    EXPECT_TRUE(mgr.getFlag("isShowNotice"));
    EXPECT_FALSE(mgr.getIsGuideExist());
    mgr.setGuideState(true, 1012);
    EXPECT_TRUE(mgr.getIsGuideExist());
    EXPECT_EQ(mgr.getCurGuideId(), 1012);

    int replaced = 0;
    // The manager does not change scenes itself; it passes the type to this function, so 2 must
    // arrive unchanged.
    mgr.setSceneReplacer([&](int type) { replaced = type; });
    mgr.phpCreateRole();
    mgr.replaceSceneQul(2);
    EXPECT_EQ(mgr.createdRoleCount(), 1);
    EXPECT_EQ(replaced, 2);
}

TEST(VekMgrConfig, TheShippedStringTableHoldsTheSharedPrompts) {
    Runtime runtime;
    // Default settings lead to the shipped table, so this fails when one of these keys is dropped
    // from the data file.
    shareVekMgr().start(Settings{});
    for (const char* key : {"dialog_gold", "dialog_money", "dialog_yue", "error_nullname", "inputusername"}) {
        EXPECT_FALSE(shareVekMgr().getStringFromKey(key).empty()) << key;
    }
}

TEST(VekMgrConfig, AMissingStringTableGivesEmptyTexts) {
    Runtime runtime;
    Settings settings;
    settings.stringTableFile = "/nonexistent/string.data";
    shareVekMgr().start(settings);
    EXPECT_EQ(shareVekMgr().getStringFromKey("dialog_gold"), "");
    EXPECT_TRUE(rt().get<Log>().contains("missing or not a JSON object"));
}

TEST(VekMgrPlayer, NamesAndClearing) {
    Runtime runtime;
    VekMgr& mgr = shareVekMgr();
    // "\xd5\xc5\xc8\xfd" is a GB2312 name.
    mgr.setPlayerData(PlayerData(json("{\"gRole\": {\"player\": \"\xd5\xc5\xc8\xfd.s1\"}, \"xinfaLev\": 3}")));
    EXPECT_EQ(mgr.getPlayerName(), "\xd5\xc5\xc8\xfd.s1");
    EXPECT_EQ(mgr.getPlayerNameUTF8(), "张三.s1");
    EXPECT_EQ(mgr.getPlayerXinfaLev(), 3);
    mgr.clearPlayerData();
    // Clearing also resets the loaded state, so an empty name after it means no player and not a
    // nameless one.
    EXPECT_FALSE(mgr.getPlayerData().isLoaded());
    EXPECT_EQ(mgr.getPlayerName(), "");
}

}  // namespace
}  // namespace vek
