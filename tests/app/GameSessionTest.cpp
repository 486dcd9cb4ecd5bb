// The host's session with the game server: the login on a new connection, the framing of the
// server's messages, and what happens to waiting requests when the connection ends.

#include "core/host/GameSession.h"

#include <gtest/gtest.h>

#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/RequestRoad.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/ui/PopupLog.h"
#include "host/ui/StockDialog.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::json;

// Keeps a copy of the third callback argument, the reply itself, for each call. One object can
// serve several requests, so the size of seen counts handler calls across all of them, in the
// order they came.
struct Replies : Object {
    std::vector<Value> seen;
    void onReply(const Args& args) { seen.push_back(Value(args.value(2))); }
    Callback callback() { return register_(this, &Replies::onReply); }
};

// Looks the session up in the current runtime at each call. A runtime must therefore exist before
// a test uses this, which is why each test builds its EngineKit or Runtime first.
GameSession& session() { return rt().get<GameSession>(); }

TEST(GameSessionFraming, EachMessageGoesWhereItsKindSays) {
    testkit::EngineKit kit;
    testkit::NetKit net;
    using Kind = GameSession::MessageKind;
    // The rows run in order against one session, so their effects add up and are checked after the
    // loop. A malformed row has to leave no trace as well as return Dropped: the push named
    // "mailTips", without the "g." prefix, comes after the good one and must not disturb its
    // value.
    const struct {
        const char* text;
        Kind kind;
    } cases[] = {
        {R"({"id": 40, "result": 0})", Kind::Reply},
        {R"({"id": 41, "push": "g.mailTips", "value": 9})", Kind::Reply},  // a number makes it a reply
        {R"({"push": "g.mailTips", "value": 3})", Kind::Push},
        {R"({"push": "mailTips", "value": 3})", Kind::Dropped},
        {R"({"push": 7, "value": 3})", Kind::Dropped},
        {R"({"notice": "g.base"})", Kind::Notice},
        {R"({"notice": "g."})", Kind::Dropped},
        {R"({"chat": {"t": 1, "s": "a", "r": "", "c": "hi"}})", Kind::Chat},
        {R"({"chat": "hi"})", Kind::Dropped},
        {R"({"fightRecord": {"s": 13, "t": 0}})", Kind::FightRecord},
        {R"({"fightRecord": [13]})", Kind::Dropped},
        {R"({"playerData": {"gBase": {"money": 5}}})", Kind::PlayerData},
        {R"({"playerData": 5})", Kind::Dropped},
        {R"({"desp": "x"})", Kind::Reply},
        {"[1, 2]", Kind::Dropped},
        {"not json", Kind::Dropped},
        {"", Kind::Dropped},
        {R"({"notice": "g.base")", Kind::Dropped},
    };
    for (const auto& c : cases) EXPECT_EQ(session().onMessage(c.text), c.kind) << c.text;

    // The value is 3 and not 9, because the message with both an id and a push was taken as a
    // reply and its push was never applied. The counts of 1 below likewise show that the malformed
    // chat and fight record were not queued.
    EXPECT_EQ(GlobalData::getInstance().getMailTips(), 3);
    EXPECT_EQ(shareVekMgr().chatValueCount(), 1u);
    EXPECT_EQ(shareVekMgr().fightValueCount(), 1u);
    EXPECT_EQ(shareVekMgr().getPlayerData().gBase["money"].asInt(), 5);
    // A message with only "desp" has no id to match a request, yet it counts as a reply and its
    // text is shown to the player.
    EXPECT_EQ(kit.lastToast(), "x");
}

TEST(GameSessionFraming, RepliesReachTheirHandlerAndNoticesTheirListeners) {
    testkit::EngineKit kit;
    testkit::NetKit net;
    auto replies = std::make_shared<Replies>();
    // The first request sent in a test here gets id 2, which the scripted reply and the overlay
    // tag below rely on.
    sendMsgFromQulToQul(json(R"({"cmd": 47})"), replies->callback());
    struct Listener : Object {
        int money = 0;
        void onMoney() { ++money; }
    };
    auto listener = std::make_shared<Listener>();
    EventDispatcher::getInstance().addEventHandler(Event::updateMoney, &Listener::onMoney, listener);

    // The notice arrives while request 2 is still waiting. It must reach the listener without
    // using up that request, whose handler is expected to run exactly once, for the reply that
    // follows.
    net.serverMessage(json(R"({"notice": "g.base"})"));
    net.serverMessage(json(R"({"id": 2, "result": 0, "list": []})"));
    EXPECT_EQ(listener->money, 1);
    ASSERT_EQ(replies->seen.size(), 1u);
    EXPECT_TRUE(replies->seen[0]["list"].isArray());
    // An overlay's tag is kOverlayTagBase plus the request's id, so this looks for the one
    // belonging to request 2. It has to be gone once the reply is in, or it would stay over the
    // scene.
    EXPECT_FALSE(kit.scene()->getChildByTag(RequestRoad::kOverlayTagBase + 2));
    EXPECT_EQ(session().awaitingReplies(), 0u);
}

TEST(GameSessionFraming, AReplyAnswersEveryTimeItsRequestWentOutAndNoOtherRequest) {
    testkit::EngineKit kit;
    testkit::NetKit net;
    auto replies = std::make_shared<Replies>();
    sendMsgFromQulToQul(json(R"({"cmd": 47})"), replies->callback(), false);  // 2
    sendMsgFromQulToQul(json(R"({"cmd": 48})"), replies->callback(), false);  // 3
    // Request 2 goes out again as text (as a fight start is sent again), after request 3.
    EXPECT_TRUE(shareVekMgr().SendAsynPacket(R"({"cmd": 47, "id": 2, "cid": 2005})"));
    // The traffic list holds one exchange for each sending, not for each id: 2, 3 and 2 again. The
    // waiting count follows the same rule, so it is 3 for two distinct requests.
    ASSERT_EQ(session().traffic().size(), 3u);
    EXPECT_EQ(session().awaitingReplies(), 3u);

    net.serverMessage(json(R"({"id": 2, "result": 4})"));
    EXPECT_EQ(session().awaitingReplies(), 1u) << "both sendings of request 2 are answered";
    // Both exchanges with id 2 carry the result 4, while the one with id 3, sent between them,
    // stays unanswered. Matching by position or by the latest sending would fail here.
    for (const GameSession::Exchange& exchange : session().traffic()) {
        EXPECT_EQ(exchange.answered, exchange.id == 2) << exchange.id;
        if (exchange.id == 2) {
            EXPECT_EQ(exchange.result, 4);
        }
    }
    net.serverMessage(json(R"({"id": 3, "result": 0})"));
    EXPECT_EQ(session().awaitingReplies(), 0u);
    // Three sendings give two handler calls: the resent text registered no handler of its own, and
    // the single reply to request 2 ran the first one once.
    EXPECT_EQ(replies->seen.size(), 2u);
}

// The two queues overflow in opposite ways: a full chat queue gives up its oldest message for the
// new one, while a full fight record queue keeps what it has and refuses the newcomer.
TEST(GameSessionFraming, QueuesStayBounded) {
    Runtime runtime;
    testkit::NetKit net;
    VekMgr& mgr = shareVekMgr();
    // Each message carries its own index as text. With five more than the limit, 0 to 4 are pushed
    // out and "5" becomes the front.
    for (size_t i = 0; i < GameSession::kMaxChatMessages + 5; ++i) {
        session().onMessage(R"({"chat": {"c": ")" + std::to_string(i) + R"("}})");
    }
    EXPECT_EQ(mgr.chatValueCount(), GameSession::kMaxChatMessages);
    EXPECT_EQ(mgr.popChatFront()["c"].asString(), "5");  // the oldest went first

    // Filling the queue through the manager brings it exactly to the limit, so the next record
    // from the server is the first one too many. Its refusal shows in the returned kind as well as
    // in the unchanged count.
    for (size_t i = 0; i < GameSession::kMaxFightRecords; ++i) mgr.addFightValue(json(R"({"s": 11})"));
    EXPECT_EQ(session().onMessage(R"({"fightRecord": {"s": 12}})"), GameSession::MessageKind::Dropped);
    EXPECT_EQ(mgr.fightValueCount(), GameSession::kMaxFightRecords);
}

TEST(GameSessionFraming, TheMatchedOpponentReplacesTheLastAndANonRecordReadsEmpty) {
    Runtime runtime;
    testkit::NetKit net;
    VekMgr& mgr = shareVekMgr();
    EXPECT_EQ(mgr.getEnemyInfo().size(), 0u);
    EXPECT_EQ(session().onMessage(R"({"enemyInfo": {"player": "a.s1", "lev": 20}})"),
              GameSession::MessageKind::EnemyInfo);
    EXPECT_EQ(mgr.getEnemyInfo()["lev"].asInt(), 20);
    // Unlike a chat or player data message with the wrong type, this one is not dropped. It still
    // replaces the last opponent, leaving an empty object, so the earlier "lev" of 20 cannot be
    // mistaken for the new opponent's.
    EXPECT_EQ(session().onMessage(R"({"enemyInfo": "b"})"), GameSession::MessageKind::EnemyInfo);
    EXPECT_TRUE(mgr.getEnemyInfo().isObject());
    EXPECT_EQ(mgr.getEnemyInfo().size(), 0u);
}

TEST(GameSessionFraming, PlayerDataChangesMergeTheRoleBlocksAndReplaceTheRest) {
    PlayerData data(json(R"({
        "gBase": {"task": 1001, "money": 1000, "gold": 50},
        "gRole": {"lev": 1, "player": "hero.s2"},
        "bag": [{"i": 5001, "c": 3}],
        "belt": [5001, 0, 0, 0, 0],
        "nowFightFubenId": 10010})"));
    // The change names no belt and no nowFightFubenId, so both must keep their old values. A block
    // that is named is either merged member by member, like gBase, or replaced whole, like the
    // bag.
    GameSession::mergePlayerData(data, json(R"({
        "gBase": {"money": 1200, "energy": 55},
        "gRole": {"lev": 2},
        "gPlayer": {"name": "hero"},
        "bag": [{"i": 5002, "c": 1}]})"));
    EXPECT_EQ(data.gBase["money"].asInt(), 1200);
    EXPECT_EQ(data.gBase["energy"].asInt(), 55);
    EXPECT_EQ(data.gBase["gold"].asInt(), 50);  // untouched members stay
    EXPECT_EQ(data.gRole["lev"].asInt(), 2);
    EXPECT_EQ(data.gRole["player"].asString(), "hero.s2");
    EXPECT_EQ(data.gPlayer["name"].asString(), "hero");
    EXPECT_EQ(data.getGoodsNumFromBag(5001), 0);  // the bag is replaced whole
    EXPECT_EQ(data.getGoodsNumFromBag(5002), 1);
    EXPECT_EQ(data.getBeltIdByIndex(0), 5001);
    EXPECT_EQ(data.nowFightFubenId, 10010);
}

TEST(GameSessionFraming, PlayerDataChangesAddNewMembersOnlyWithinBounds) {
    Runtime runtime;
    PlayerData data(json(R"({"gBase": {"task": 1001, "money": 1000}, "gRole": {"lev": 1}})"));
    const std::string megabyte(1024 * 1024, 'm');
    // Each pass merges a fresh change with one new member per block, so the limits must hold
    // across many small changes. gBase is offered members that are too large, gRole small ones
    // that are too many.
    for (int k = 0; k < 300; ++k) {
        Value change = Value::object();
        change.update("gBase", [&](Value& base) { base.set("junk" + std::to_string(k), megabyte); });
        change.update("gRole", [&](Value& role) { role.set("r" + std::to_string(k), k); });
        GameSession::mergePlayerData(data, change);
    }
    // Members the record held take any value; new ones only small ones, and only so many.
    GameSession::mergePlayerData(data, Value::object().set("gBase", Value::object().set("money", megabyte)));
    EXPECT_EQ(data.gBase["money"].asString().size(), megabyte.size());
    // Only "task" and "money" remain, since every one-megabyte newcomer was refused. gRole was
    // offered 300 members beside "lev" and stops at the limit, with "lev" still in place.
    EXPECT_EQ(data.gBase.size(), 2u);
    EXPECT_EQ(data.gRole.size(), GameSession::kMaxPlayerObjectMembers);
    EXPECT_EQ(data.gRole["lev"].asInt(), 1);
    EXPECT_TRUE(rt().get<Log>().contains("dropped the new member \"junk0\" of gBase"));
}

// A runtime whose manager opens a scripted connection through initSocket, as the login road
// does, with "gotoScene" and "backToLogin" recorded.
class GameSessionLogin : public ::testing::Test {
protected:
    // Member objects are built before this body runs, so the runtime is already there when the
    // openers are registered. The fallbacks 99 and true differ from what the tests expect, so a
    // missing argument cannot pass for a correct one.
    GameSessionLogin() {
        registerOpener("gotoScene", [this](const Args& args) { gotoScene.push_back({args.integer(1, 99), args.text(2)}); });
        registerOpener("backToLogin", [this](const Args& args) { backToLogin.push_back(args.boolean(1, true)); });
        VekMgr& mgr = shareVekMgr();
        mgr.m_game_plat_name = "qk_newcomer";
        mgr.m_token = "tk-secret";
        mgr.m_tokenTime = 1700000000;
        mgr.m_serverId = 2;
        // The kit's connection is already usable, as the framing tests show by sending at once. It
        // is closed here so that initSocket has to open one and the login starts from the
        // beginning.
        net.connection().close();
        net.connection().setAutoAccept(true);
    }
    // The connection's opening is handled in the frame step, and the login request goes out then.
    // A failed ASSERT in here leaves only this function, not the test that called it.
    void open() {
        ASSERT_TRUE(shareVekMgr().initSocket("ws://127.0.0.1:8300/echo.ws"));
        kit.step(1.0 / 60);
    }
    void logIn(const char* reply = R"({"result": 0, "desp": "", "serverTime": 1800000000,
                                     "player": {"gRole": {"player": "hero.s2"}, "gPlayer": {}}})") {
        open();
        Value answer = json(reply);
        // The reply must carry the id of the login request just sent, or it would not be matched
        // to it. It is read from the traffic and not fixed, so callers give only the body.
        answer.set("id", net.lastId(GameSession::kLoginCommand));
        net.serverMessage(answer);
    }

    testkit::EngineKit kit;
    testkit::NetKit net;
    std::vector<std::pair<int, std::string>> gotoScene;
    std::vector<bool> backToLogin;
};

TEST_F(GameSessionLogin, TheLoginIsASessionCommandWithTheLoginStateAndNoOverlay) {
    open();
    ASSERT_EQ(session().state(), GameSession::State::LoggingIn);
    const Value login = net.lastRequest(GameSession::kLoginCommand);
    ASSERT_FALSE(login.isNull());
    EXPECT_TRUE(net.lastRequest(1).isNull());  // role creation's numbers stay free
    EXPECT_TRUE(net.lastRequest(4).isNull());
    EXPECT_EQ(login["plat_name"].asString(), "qk_newcomer");
    EXPECT_EQ(login["ticket"].asString(), "tk-secret");
    EXPECT_EQ(login["time"].asInt64(), 1700000000);
    EXPECT_EQ(login["s_id"].asInt(), 2);
    // The token goes out in the request but must not appear in the log, and the login must not put
    // up the overlay that an ordinary request can have.
    EXPECT_FALSE(kit.scene()->getChildByTag(RequestRoad::kOverlayTagBase + login["id"].asInt()));
    EXPECT_FALSE(kit.logContains("tk-secret"));

    Value answer = json(R"({"result": 0, "desp": "", "serverTime": 1800000000,
                            "player": {"gRole": {"player": "hero.s2"}, "gPlayer": {}}})");
    answer.set("id", login["id"].asInt());
    net.serverMessage(answer);
    EXPECT_EQ(session().state(), GameSession::State::LoggedIn);
    ASSERT_EQ(gotoScene.size(), 1u);
    EXPECT_EQ(gotoScene[0].first, 0);
    EXPECT_EQ(shareVekMgr().getPlayerName(), "hero.s2");
    // The time can be compared exactly because no frame runs between the reply and this check.
    EXPECT_EQ(shareVekMgr().getServerTime(), 1800000000);
}

TEST_F(GameSessionLogin, AServerTimeOutsideAClocksRangeIsNotTaken) {
    // The smallest 64-bit integer stands in for a nonsense time. The login itself still succeeds;
    // only the time is ignored, and the clock then reads about 2 after the two seconds stepped
    // below.
    logIn(R"({"result": 0, "desp": "", "serverTime": -9223372036854775808,
              "player": {"gRole": {"player": "hero.s2"}, "gPlayer": {}}})");
    EXPECT_EQ(session().state(), GameSession::State::LoggedIn);
    kit.stepFor(2.0);
    EXPECT_GE(shareVekMgr().getServerTime(), 0);  // no wrap from the origin of the clock
    EXPECT_LE(shareVekMgr().getServerTime(), 3);
}

TEST_F(GameSessionLogin, ARefusedLoginEndsTheSessionWithTheServersText) {
    logIn(R"({"result": 3, "desp": "refused"})");
    ASSERT_EQ(gotoScene.size(), 1u);
    EXPECT_EQ(gotoScene[0], std::make_pair(3, std::string("refused")));
    // A refusal also closes the connection and leaves no player data loaded. Stepping past the
    // time-out afterwards shows that the answer stopped the timer, so the player is not sent on a
    // second time.
    EXPECT_FALSE(shareVekMgr().isConnectionOk());
    EXPECT_FALSE(shareVekMgr().getPlayerData().isLoaded());
    kit.stepFor(GameSession::kLoginTimeout + 1);
    EXPECT_EQ(gotoScene.size(), 1u);  // no time-out after the answer
}

TEST_F(GameSessionLogin, ALoginWithoutAnswerOrAConnectionThatNeverOpensEndsTheLogin) {
    open();
    // The two steps straddle the limit: half a second before it nothing has happened, half a
    // second after it the login has ended. The code -1 marks an end that did not come from the
    // server's answer.
    kit.stepFor(GameSession::kLoginTimeout - 0.5);
    EXPECT_TRUE(gotoScene.empty());
    kit.stepFor(1.0);
    ASSERT_EQ(gotoScene.size(), 1u);
    EXPECT_EQ(gotoScene[0].first, -1);
    // The session's own texts are held in GB2312, so they are converted before being compared with
    // the UTF-8 literals here.
    EXPECT_EQ(UtilTools::GB2312ToUTF8(gotoScene[0].second), "登录超时，请重试");
    EXPECT_FALSE(shareVekMgr().isConnectionOk());
    // The login's own callback must be removed with the time-out, or it would stay registered for
    // a reply that can no longer come.
    EXPECT_EQ(rt().get<RequestRoad>().m_CallFuns().size(), 0u);

    // With automatic acceptance off, the new connection stays pending until failOpen ends it. This
    // covers a loss before any login request has gone out.
    net.connection().setAutoAccept(false);
    ASSERT_TRUE(shareVekMgr().initSocket("ws://127.0.0.1:8300/echo.ws"));
    net.connection().failOpen("connection refused");
    kit.step(1.0 / 60);
    ASSERT_EQ(gotoScene.size(), 2u);
    EXPECT_EQ(gotoScene[1].first, -1);
    EXPECT_EQ(UtilTools::GB2312ToUTF8(gotoScene[1].second), "与服务器的连接已断开");
    EXPECT_TRUE(kit.openDialogs().empty());  // the login road shows the text itself
}

TEST_F(GameSessionLogin, ALostConnectionReleasesEveryWaitingRequestAndTellsThePlayer) {
    logIn();
    auto replies = std::make_shared<Replies>();
    // The two requests go out through different calls, and both must be released by the same loss.
    sendMsgFromQulToQul(json(R"({"cmd": 47})"), replies->callback());
    shareVekMgr().sendMsgFromQul(json(R"({"cmd": 48})"), replies->callback());
    const int blocked = net.lastId(47);
    ASSERT_TRUE(kit.scene()->getChildByTag(RequestRoad::kOverlayTagBase + blocked));
    EXPECT_EQ(session().awaitingReplies(), 2u);

    net.connection().drop("connection reset");
    kit.step(1.0 / 60);
    ASSERT_EQ(replies->seen.size(), 2u);
    for (const Value& reply : replies->seen) {
        EXPECT_EQ(reply["result"].asInt(), -1);
        EXPECT_EQ(UtilTools::GB2312ToUTF8(reply["desp"].asString()), "与服务器的连接已断开");
    }
    EXPECT_FALSE(kit.scene()->getChildByTag(RequestRoad::kOverlayTagBase + blocked));
    EXPECT_TRUE(rt().get<RequestRoad>().m_CallFuns().empty());
    EXPECT_EQ(session().awaitingReplies(), 0u);
    EXPECT_EQ(session().state(), GameSession::State::Closed);

    ASSERT_TRUE(kit.topDialog());
    EXPECT_EQ(kit.topDialog()->getText(), "与服务器的连接已断开，请重新登录");
    // The return to the login waits for the player to answer the dialog; the loss alone must not
    // trigger it.
    EXPECT_TRUE(backToLogin.empty());
    kit.answerDialog(true);
    EXPECT_EQ(backToLogin, std::vector<bool>{false});
    kit.stepFor(1.0);
    EXPECT_EQ(replies->seen.size(), 2u);  // released once
}

// A simulation that keeps a start's failure to itself.
class SilentSim : public SimFight {
public:
    int startReplies = 0;
    void setServerCommand(const Value&) override {}
    // Counts the start's reply and passes it to nobody, so any reply the caller receives must have
    // come from the session's own release.
    void onFightSim(const Args&) override { ++startReplies; }
    bool takenOver() const override { return false; }
    void toSimFightCmd(const Value&) override {}
    void onSimFightTick(double) override {}
};

TEST_F(GameSessionLogin, AFightStartsCallerHearsOfTheLossEvenWhenItsSimulationDoesNotPassItOn) {
    auto sim = std::make_shared<SilentSim>();
    // The maker hands out this same object, which lets the test read its counter afterwards.
    registerSimFightMaker([sim] { return sim; });
    logIn();
    auto caller = std::make_shared<Replies>();
    sendMsgFromQulToQul(json(R"({"cmd": 381, "fid": 10010, "strong": 0})"), caller->callback());
    // A fight start's callback waits in m_CallFuns0, apart from the m_CallFuns used by the other
    // requests here, so the release has to empty that table too.
    ASSERT_EQ(rt().get<RequestRoad>().m_CallFuns0().size(), 1u);

    net.connection().drop("connection reset");
    kit.step(1.0 / 60);
    // The simulation is told first-hand and the caller separately, each exactly once.
    EXPECT_EQ(sim->startReplies, 1);
    ASSERT_EQ(caller->seen.size(), 1u);
    EXPECT_EQ(caller->seen[0]["result"].asInt(), -1);
    EXPECT_TRUE(rt().get<RequestRoad>().m_CallFuns0().empty());
}

TEST_F(GameSessionLogin, TheOwnersCloseAndSendsWithoutAConnectionReleaseQuietly) {
    logIn();
    auto replies = std::make_shared<Replies>();
    sendMsgFromQulToQul(json(R"({"cmd": 47})"), replies->callback());
    // The release is put off to the next frame, so no handler runs while the caller is still
    // inside its own close.
    shareVekMgr().onCloseSocket();
    EXPECT_TRUE(replies->seen.empty());  // not from inside the close
    kit.step(1.0 / 60);
    ASSERT_EQ(replies->seen.size(), 1u);
    EXPECT_EQ(replies->seen[0]["result"].asInt(), -1);

    // A request made without a connection is answered the same way: nothing is sent, and on the
    // next frame its handler gets a failure with its own text. Callers can thus count on a reply
    // in either case.
    sendMsgFromQulToQul(json(R"({"cmd": 48})"), replies->callback());
    const int unsent = net.lastId(48);
    EXPECT_EQ(unsent, 0);  // nothing went out
    kit.step(1.0 / 60);
    ASSERT_EQ(replies->seen.size(), 2u);
    EXPECT_EQ(UtilTools::GB2312ToUTF8(replies->seen[1]["desp"].asString()), "未连接服务器");
    // Unlike a dropped connection, a close by the owner shows no dialog and asks for no return to
    // the login.
    EXPECT_TRUE(kit.openDialogs().empty());
    EXPECT_TRUE(backToLogin.empty());
    EXPECT_TRUE(rt().get<RequestRoad>().m_CallFuns().empty());
}

}  // namespace
}  // namespace vek
