// Bounded random-input tests: arbitrary bytes and arbitrary JSON through the session's frame
// handling, the reply road, the pushed cache and the change notices, with the hub standing on
// the city scene and requests waiting; then random frames over a real loopback connection.
// Seeds are fixed, so a failing case replays; the sanitizers watch every case.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <set>
#include <limits>
#include <thread>

#include "app/FuzzInput.h"
#include "app/Modules.h"
#include "arena/ArenaConfirmDialog.h"
#include "arena/ArenaMainLayer.h"
#include "arena/ArenaPlayerCell.h"
#include "arena/ArenaTopList.h"
#include "bronzeMan/BronzeBoxDialogs.h"
#include "bronzeMan/BronzeConfirmDialogs.h"
#include "bronzeMan/BronzeEnemyInfoLayer.h"
#include "bronzeMan/BronzeMainLayer.h"
#include "chat/ChatLayer.h"
#include "core/GlobalCache.h"
#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/RequestRoad.h"
#include "core/host/GameSession.h"
#include "core/host/InputLabel.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "faction/FactionCreate.h"
#include "faction/FactionFirstPaperLayer.h"
#include "faction/FactionInfo.h"
#include "faction/FactionMainLayer.h"
#include "faction/FactionOther.h"
#include "fight/FightResultLook.h"
#include "fuben/FubenILayer.h"
#include "fuben/FubenSDLayer.h"
#include "fuben/FubenWLayer.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/ProgressTimer.h"
#include "host/engine/Scene.h"
#include "host/services/net/WebSocketConnection.h"
#include "host/ui/PopupLog.h"
#include "host/ui/StockDialog.h"
#include "hub/MainUILayer.h"
#include "letter/PlayerCard.h"
#include "letter/PlayerInfoLayer.h"
#include "mining/MineLayer.h"
#include "package/GoodsCell.h"
#include "package/GoodsInfo.h"
#include "package/PackageAttribute.h"
#include "package/PackageLayer.h"
#include "package/SaleLayer.h"
#include "celebrate/KaiFuEventDialog.h"
#include "celebrate/KaiFuInfoDialogs.h"
#include "celebrate/KaiFuMainLayer.h"
#include "celebrate/KaiFuNumberInfo.h"
#include "celebrate/OperationsDialogs.h"
#include "celebrate/WudouGiftLayer.h"
#include "chong/ChongData.h"
#include "host/engine/Controls.h"
#include "huodong/FirstRechargeWin.h"
#include "chong/BuyEnergyLayer.h"
#include "chong/ChongWindow.h"
#include "chong/ZhaoCaiJinBaoLayer.h"
#include "mail/MailMainLayer.h"
#include "core/host/AutoScrollView.h"
#include "core/host/DataMap.h"
#include "host/services/http/ScriptedHttpClient.h"
#include "host/services/sdk/VEKSDKTools.h"
#include "peers/common/LoopbackWebSocketServer.h"
#include "peers/common/TimeText.h"
#include "shop/ShopBuy.h"
#include "shop/ShopWindow.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"
#include "task/NpcDialog.h"
#include "task/TaskLayer.h"
#include "task/TaskMainLayer.h"
#include "wuxue/CanWuLayer.h"
#include "wuxue/JuezCell.h"
#include "wuxue/KJSJLayer.h"
#include "wuxue/KongfuCell.h"
#include "wuxue/WuxueInfo.h"
#include "wuxue/WuxueLayer.h"
#include "wuxue/WuxueTupuLayer.h"
#include "wuxue/ZhiYeLayer.h"
#include "wudou/WudouAwardListLayer.h"
#include "core/Pack.h"
#include "wudou/WudouLayer.h"
#include "wudou/WudouSearchLayer.h"
#include "wudou/WudouTopList.h"
#include "core/host/DataMap.h"
#include "core/host/GameDataSingle.h"

namespace vek {
namespace {

using fuzz::FuzzInput;
using fuzz::WaitingAnswers;
using testkit::json;

// Drives the client's screens and reply handlers with seeded random data and checks that the
// client still works afterwards. Except for the loopback test, each test builds one FuzzWorld and
// keeps it for the whole loop, so the state left by one seed is what the next seed meets, and a
// failure may need the seeds before it too. A fresh FuzzInput per seed picks an action, a push or
// a reply; the reply makers keep most members well formed so that handlers get past their first
// checks. The FuzzWorld tests end with expectARoundTrip, which files a request and sees its reply
// arrive.
constexpr uint64_t kCases = 1500;

// A handler that keeps every reply it gets.
struct Keeper : Object {
    // Counts replies from any request filed by the world; expectARoundTrip compares it before and
    // after its own reply, so the starting value does not matter.
    int replies = 0;
    // The reply is the argument at index 2, copied into a Value of its own so that it can be read
    // after the call has returned.
    void onReply(const Args& args) {
        ++replies;
        last = Value(args.value(2));
    }
    // Holds just the latest reply, since each call overwrites it; the counter above is what tells
    // how many there were.
    Value last;
};

// The client in the city: modules loaded, a role, the hub standing, requests waiting.
class FuzzWorld {
public:
    // The kit, the network and the keeper are members, so they are built before this body runs.
    // Then the order matters: modules are loaded first, the role is set next, and the hub is
    // opened last, when there is a role for it to show.
    FuzzWorld() {
        loadAllModules();
        shareVekMgr().setPlayerData(PlayerData(json(R"({
            "gBase": {"task": 1001, "taskState": 0, "sign": 0, "money": 1000, "gold": 50, "energy": 60},
            "gRole": {"lev": 1, "exp": 0, "head": 92, "bone": 1, "player": "hero.s2",
                      "mai": [0,0,0,0,0,0,0,0,0], "jingjie": [0,0,0,0,0,0,0,0,0]},
            "gPlayer": {"name": "hero"}, "belt": [5001, 0, 0, 0, 0]})")));
        dispatcherEvent("g.role");
        openScreen("getMainUI");
        kit.step(1.0 / 60);
        // The events hub greets the first city of a login; the player closes it.
        if (auto events = std::dynamic_pointer_cast<KaiFuMainLayer>(kit.scene()->getChildByTag(KaiFuMainLayer::kRootTag))) {
            // Tests thus begin with the events hub gone. The one test that needs it opens its own
            // when it finds none on the scene.
            events->onExit();
        }
    }

    // Files a request with a handler and gives its number.
    int fileRequest(bool block) {
        // Every request filed here names the same keeper, so a random message that answers an old
        // request raises the same counter as a new one. Callers must therefore compare counts, not
        // expect a fixed number.
        sendMsgFromQulToQul(Value::object().set("cmd", 47), register_(keeper, &Keeper::onReply), block);
        // Read straight after the send, because the road's current number is taken to be that of
        // the request just filed. Another send in between would make the caller answer the wrong
        // one.
        return rt().get<RequestRoad>().Net_CommandId();
    }
    // The road's table of handlers is keyed by the request number as text, hence the conversion:
    // keys "12" and "13" give 12 and 13. The result is a snapshot, so callers ask again after
    // anything that may have answered or filed a request.
    std::vector<int> filed() const {
        std::vector<int> ids;
        for (const auto& entry : rt().get<RequestRoad>().m_CallFuns()) ids.push_back(std::stoi(entry.first));
        return ids;
    }
    // The road still carries a request and its reply.
    void expectARoundTrip() {
        // Taken before the request is filed, because random messages of the test may already have
        // raised the counter by any amount.
        const int before = keeper->replies;
        const int id = fileRequest(true);
        // The extra "ok" member marks this reply. Checking it below shows that the keeper holds
        // this very reply and not one left over from the random messages.
        net.serverMessage(Value::object().set("id", id).set("result", 0).set("ok", 1));
        // The difference has to be exactly one: a lost reply leaves the count as it was, and a
        // reply handed on twice raises it by two.
        EXPECT_EQ(keeper->replies, before + 1);
        EXPECT_EQ(keeper->last["ok"].asInt(), 1);
        // The request was filed as blocking, and its overlay is looked up by the base tag plus the
        // request number. An overlay that stayed after the reply would go on covering the scene.
        EXPECT_FALSE(kit.scene()->getChildByTag(RequestRoad::kOverlayTagBase + id));
    }

    // Takes every screen but the hub off the scene: whatever stood over an old screen goes
    // with it.
    void clearScreens() {
        for (const Ref<Node>& child : kit.scene()->getChildren()) {
            // Only direct children of the scene are looked at, and one goes only when it is a
            // LayoutScreen other than the hub. Nodes of other kinds stay, and so does whatever
            // hangs inside the hub.
            if (dynamic_cast<LayoutScreen*>(child.get()) && !std::dynamic_pointer_cast<MainUILayer>(child)) {
                child->removeFromParent();
            }
        }
    }

    // Members are built in this order and destroyed in reverse, so the network and the keeper go
    // while the engine kit still stands. Keep the kit first.
    testkit::EngineKit kit;
    testkit::NetKit net;
    Ref<Keeper> keeper = std::make_shared<Keeper>();
};

// Sends texts through the connection, so framing, parsing and dispatch are all on the path. The
// loop asserts nothing about single messages: a crash, a sanitizer report or a failed assertion in
// a helper is what ends it, and the round trip at the end shows that the request road survived.
TEST(Fuzz, ServerMessagesOfAnyShapeGoThroughTheSessionWithoutHarm) {
    FuzzWorld world;
    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        // Keeps some requests open so that the ids handed to the generator can hit a real one. At
        // most one is filed per seed, and only while fewer than four wait, so this line does not
        // drive the list past four.
        if (world.filed().size() < 4) world.fileRequest(in.chance(50));
        // One to four texts arrive before the next frame. The waiting ids are read anew for each
        // text, so an id answered in the meantime is not offered again as a waiting one.
        for (int i = in.below(4) + 1; i > 0; --i) world.net.connection().inject(in.serverText(world.filed()));
        // One frame in five lasts half a second, thirty times the usual length, which makes timers
        // and animations jump instead of creeping on.
        world.kit.step(in.chance(20) ? 0.5 : 1.0 / 60);
        // An ASSERT inside a called function leaves only that function. The loop asks here whether
        // one failed, and stops rather than run the other seeds on a world that is already broken.
        if (::testing::Test::HasFatalFailure()) return;
    }
    world.expectARoundTrip();
}

// Calls the handlers directly instead of through the connection, so they meet values that were not
// written out as text and parsed again first. Four kinds of call are equally likely: a cache
// write, a notice, a reply and a new request.
TEST(Fuzz, TheEntryPointsTakeAnyValue) {
    FuzzWorld world;
    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        switch (in.below(4)) {
            case 0: setGlobalCache(in.pushName(), in.json()); break;
            case 1: dispatcherEvent(in.chance(80) ? in.pushName() : in.text()); break;
            case 2: {
                // A reply as the host hands it over: the pending value, then onCommandResp.
                Value reply = in.json(3);
                // A random object seldom names a request that waits, so six in ten get the first
                // waiting number. The others stay unclaimed, which tries the path of a reply that
                // nobody asked for.
                if (reply.isObject() && in.chance(60) && !world.filed().empty()) reply.set("id", world.filed().front());
                shareVekMgr().setTempComm(std::move(reply));
                onCommandResp();
                break;
            }
            default: world.fileRequest(in.chance(50)); break;
        }
        // Frames run only after every tenth seed, so up to ten calls pile up in between and the
        // handlers meet state that no frame has worked off yet.
        if (seed % 10 == 0) world.kit.step(1.0 / 60);
    }
    // Lets delayed work from the last calls run before the round trip, so that a late failure
    // still falls within this test.
    world.kit.stepFor(3.0);
    world.expectARoundTrip();
}

// A reply for one of the mining board's commands: mostly well framed, with goods lists,
// prices and texts of any shape.
Value boardReply(FuzzInput& in) {
    // Members can be laid only on an object. A random value of another kind is returned as it is,
    // while a random object goes on and gets the usual members on top of its own.
    Value reply = in.chance(85) ? Value::object() : in.json(2);
    if (!reply.isObject()) return reply;
    reply.set("result", in.chance(70) ? Value(0) : in.json(1));
    if (in.chance(80)) {
        Value goods = Value::array();
        for (int i = in.below(12); i > 0; --i) {
            const int ids[] = {2002, 2022, 2023, 2024, 1001};
            // Both draws have to be good for a proper entry: 0.85 times 0.8 leaves about 68 of 100
            // entries wholly well formed, so most lists mix good and bad ones.
            goods.append(in.chance(85) ? Value::object().set("i", ids[in.below(5)]).set("c", in.chance(80) ? Value(in.below(9)) : in.json(1))
                                       : in.json(1));
        }
        reply.set("goods", in.chance(90) ? goods : in.json(1));
    }
    if (in.chance(60)) reply.set("resetByGole", in.chance(80) ? Value(in.below(100)) : in.json(1));
    // The board's own text for missing gold goes in by name, since random text would hardly ever
    // equal it. It appears in about 15 of 100 replies, half with a "desp" times three in ten.
    if (in.chance(50)) reply.set("desp", in.chance(30) ? Value(MineLayer::kNoGold) : in.json(1));
    return reply;
}

// Keeps one board and mixes replies, pushes, taps, buttons, dialog answers and time in random
// order, so a reply can meet the board in the middle of another action or after a button has
// changed it.
TEST(Fuzz, TheMiningBoardTakesAnyReplyWhileItsCommandsWait) {
    FuzzWorld world;
    Ref<MineLayer> board;
    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        // An earlier seed may have closed the board. The test still holds it by reference then, so
        // the missing parent is what tells; a new one is opened after a count of 0 to 2 has been
        // pushed for it to start with.
        if (!board || !board->getParent()) {
            world.net.push("g.getMineNum", Value(in.below(3)));
            openScreen("MineLayer", 11);
            board = testkit::EngineKit::findFirst<MineLayer>(world.kit.scene());
            ASSERT_TRUE(board);
        }
        switch (in.below(6)) {
            case 0: {
                const int cmd = 410 + in.below(6);
                // The last id is 0 until the command has been sent for the first time, and then
                // there is nothing to reply to.
                if (world.net.lastId(cmd) != 0) world.net.replyToLast(cmd, boardReply(in));
                break;
            }
            case 1: world.net.push("g.getMineNum", in.chance(80) ? Value(in.below(4) - 1) : in.json(1)); break;
            // The indexes run from -2 to 27, so some lie before the first cell. The number goes in
            // as a double inside Args, so the handler has to convert and check it itself.
            case 2: board->onClicked(Args::of(static_cast<double>(in.below(30) - 2))); break;
            case 3: {
                const char* buttons[] = {"onGet", "onAddEnergy", "onUpdate", "onExit"};
                // Buttons are pressed in three of ten such turns only. "onExit" is among them, and
                // pressing it often would leave the board little time to gather state.
                if (in.chance(30)) world.kit.press(*board, buttons[in.below(4)]);
                break;
            }
            case 4:
                if (world.kit.topDialog()) world.kit.answerDialog(in.chance(50));
                break;
            // Either 18 frames of a quarter second or two of them, so that delayed actions
            // sometimes finish and sometimes are still running when the next seed acts.
            default: world.kit.stepFor(in.chance(30) ? 4.5 : 0.5, 0.25); break;
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
    // The run reached every command and dug cells.
    std::set<int> sent;
    // Without this check a board that had stopped sending would pass unnoticed, because the reply
    // branch skips commands that were not sent.
    for (const Value& request : world.net.requests()) sent.insert(request["cmd"].asInt());
    for (int cmd = 410; cmd <= 415; ++cmd) EXPECT_TRUE(sent.count(cmd)) << cmd;
    while (world.kit.topDialog()) world.kit.answerDialog(false);
    board->forceExit();
    // Leaving has to take the board's touch layer off its parent as well; one left behind could go
    // on catching touches meant for the hub.
    EXPECT_FALSE(board->touchLayer()->getParent());
    world.expectARoundTrip();
}

// A sweep reply: mostly well framed, with sweeps, goods lists and counts of any shape.
Value sweepReply(FuzzInput& in) {
    Value reply = in.chance(85) ? Value::object() : in.json(2);
    if (!reply.isObject()) return reply;
    reply.set("result", in.chance(70) ? Value(0) : in.json(1));
    // The reply nests two levels: "get" lists sweeps, and each sweep has money, exp and its own
    // "props" list. Each level can be replaced by a random value, so a reader has to check the
    // kind at every step down.
    Value get = Value::array();
    for (int i = in.below(5); i > 0; --i) {
        Value props = Value::array();
        for (int g = in.below(9); g > 0; --g) {
            props.append(in.chance(85) ? Value::object().set("i", 6000 + in.below(3)).set("c", in.chance(80) ? Value(in.below(9)) : in.json(1))
                                       : in.json(1));
        }
        Value one = Value::object();
        one.set("money", in.chance(80) ? Value(in.below(500)) : in.json(1));
        one.set("exp", in.chance(80) ? Value(in.below(500)) : in.json(1));
        one.set("props", in.chance(90) ? props : in.json(1));
        get.append(in.chance(90) ? one : in.json(1));
    }
    if (in.chance(90)) reply.set("get", in.chance(90) ? get : in.json(1));
    // The text stands in the source as UTF-8 and is converted, because texts are compared byte by
    // byte and the GB2312 form of the same words has other bytes.
    if (in.chance(40)) reply.set("desp", in.chance(40) ? Value(UtilTools::UTF8ToGB2312("体力不足!")) : in.json(1));
    if (in.chance(30)) reply.set("energyBuyNum", in.chance(70) ? Value(in.below(3)) : in.json(1));
    return reply;
}

// Works on the stage window, its panels, the sweep dialog and the fight result together. Which
// panel is shown changes as buttons are pressed, so it is fetched anew in each seed and may be
// null.
TEST(Fuzz, TheStageWindowTakesAnyReplyWhileItsCommandsWaitAndTheDialogsAnyRecord) {
    FuzzWorld world;
    Ref<FubenWLayer> window;
    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        // The global getter is the test of whether a window stands. After an exit it gives null,
        // and the next seed opens another window by one of two ways.
        if (!getFubenLayer()) {
            const int stages[] = {10120, 10030, 10310, 424242};
            const int stage = stages[in.below(4)];
            if (in.chance(50)) {
                openScreen("addQulFubenData", stage, in.below(4), 1, in.below(4), in.below(5) - 1, in.below(3));
            } else {  // as the chapter map opens it, with the normal panel
                Ref<FubenWLayer> normal = FubenWLayer::create();
                normal->setFubenData(stage, 3, 1, in.below(4), in.below(4), 0);
                normal->init(1);
                world.kit.scene()->addChild(normal, 101);
            }
            // Both ways of opening have to end with the same getter set, so the window is taken
            // from there and not from the node made above.
            window = getFubenLayer();
            ASSERT_TRUE(window);
        }
        Ref<FubenILayer> panel = window->shownPanel();
        switch (in.below(7)) {
            case 0: {
                const int commands[] = {383, 395, 489};
                const int cmd = commands[in.below(3)];
                if (world.net.lastId(cmd) != 0) world.net.replyToLast(cmd, sweepReply(in));
                break;
            }
            case 1: {
                const char* buttons[] = {"onSaoDang", "onLvUp", "onBuy", "onEnemyInfoA", "onEnemyInfoB",
                                         "onEnemyInfoC", "onForward"};
                const char* button = buttons[in.below(7)];
                // The panels differ in the buttons they have. Asking for the connection first lets
                // one list of names serve them all, and a name that the shown panel does not know
                // is passed over.
                if (panel && world.kit.isConnected(*panel, button)) world.kit.press(*panel, button);
                break;
            }
            case 2:
                if (world.kit.topDialog()) world.kit.answerDialog(in.chance(50));
                break;
            case 3: {
                Value record = in.chance(70) ? sweepReply(in) : in.json(2);
                // Set after the random members so that they cannot change the kind: the record has
                // to reach the result view of kind 12. A record that is no object goes to the
                // opener without any kind.
                if (record.isObject()) record.set("fType", 12);
                // Borrows the sweep list of a second random reply as the goods of this record, so
                // "props" may hold whole sweeps where plain goods are expected.
                if (record.isObject() && in.chance(60)) record.set("props", sweepReply(in)["get"]);
                openScreen("addQulFightResult", record);
                break;
            }
            case 4: {
                // Built by hand instead of waiting for an answered sweep, so the dialog meets many
                // records. It hangs on the panel when one is shown and otherwise on the scene.
                Ref<FubenSDLayer> dialog = FubenSDLayer::create();
                dialog->init(Args::of(0, sweepReply(in)));
                (panel ? Ref<Node>(panel) : Ref<Node>(world.kit.scene()))->addChild(dialog);
                break;
            }
            case 5:
                // Taken in one of five such turns, so that most windows live through a good number
                // of replies before they close.
                if (in.chance(20)) openScreen("FubenWLayer.onExit");
                break;
            default: world.kit.stepFor(in.chance(30) ? 2.0 : 0.3, 0.1); break;
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
    std::set<int> sent;
    for (const Value& request : world.net.requests()) sent.insert(request["cmd"].asInt());
    for (int cmd : {383, 395, 489}) EXPECT_TRUE(sent.count(cmd)) << cmd;
    while (world.kit.topDialog()) world.kit.answerDialog(false);
    openScreen("FubenWLayer.onExit");
    // The getter must be empty after the exit, or later openers would go on working with a window
    // that has left the scene.
    EXPECT_EQ(getFubenLayer(), nullptr);
}

// A catalogue reply: mostly of the right shape, with odd prices, sizes and members.
Value randomCatalogue(FuzzInput& in) {
    // One catalogue in ten is any value at all. The others are objects in which single members,
    // entries or whole lists may still be of the wrong kind.
    if (in.chance(10)) return in.json(2);
    Value reply = Value::object();
    reply.set("result", in.chance(80) ? Value(0) : in.json(1));
    Value active = Value::object();
    // Plain prices are mixed with zero, negative, fractional and huge ones. Whatever comes in
    // here, a payment handed on later must still carry a price from 1 to 10000000, as the end of
    // the test checks.
    auto price = [&in]() -> Value {
        const double prices[] = {6, 0.5, 30, -1, 0, 1e9, 98, 100000.5};
        return in.chance(85) ? Value(prices[in.below(8)]) : in.json(0);
    };
    Value yue = Value::array();
    yue.append(price());
    for (int i = in.below(3); i > 0; --i) yue.append(in.chance(80) ? Value(in.below(500)) : in.json(0));
    active.set("yue", in.chance(90) ? yue : in.json(1));
    Value pu = Value::array();
    for (int i = in.below(9); i > 0; --i) {
        Value p = Value::array();
        p.append(price());
        // Behind the price come up to four numbers from -10 to 5989, or random values, so an entry
        // may be too short for what a reader looks for in it.
        for (int k = in.below(5); k > 0; --k) p.append(in.chance(85) ? Value(in.below(6000) - 10) : in.json(0));
        pu.append(in.chance(90) ? p : in.json(1));
    }
    active.set("pu", in.chance(90) ? pu : in.json(1));
    if (in.chance(50)) active.set("shou", in.json(3));
    reply.set("active", in.chance(90) ? active : in.json(1));
    if (in.chance(50)) reply.set("quotaCharge", in.json(2));
    if (in.chance(30)) reply.set("desp", in.json(0));
    return reply;
}

// An order reply's text: a good one, one with odd members, JSON of any shape or bytes.
std::string randomOrderText(FuzzInput& in) {
    switch (in.below(4)) {
        // The raw strings are cut around the number: with 42 they join to {"msg": {"exorderno":
        // "E42", "submit_time": "t"}}. This is the one branch that yields a complete order.
        case 0: return R"({"msg": {"exorderno": "E)" + std::to_string(in.below(1000)) + R"(", "submit_time": "t"}})";
        case 1: return Value::object().set("msg", in.json(2)).toCompactString();
        case 2: return in.json(3).toCompactString();
        default: return in.bytes();
    }
}

// Covers the road from the catalogue over an HTTP order to the payment call of the SDK. Game
// replies and order replies come from two scripted peers and are mixed, so an order can be
// answered after the catalogue has changed or the window has closed.
TEST(Fuzz, TheRechargeWindowTakesAnyCatalogueAndOrderReply) {
    FuzzWorld world;
    auto client = std::make_unique<ScriptedHttpClient>();
    // Taken before the pointer is moved into the runtime, which owns the client from then on.
    // Moving the pointer does not move the client itself, so the reference stays good while the
    // world lives.
    ScriptedHttpClient& http = *client;
    world.kit.runtime().put<HttpClient>(std::move(client));
    SdkSettings sdk;
    sdk.metaData = {{"PHP_ORDER_URL", "pay/order.php"}, {"PHP_NOTIFY_URL", "pay/notify.php"}};
    world.kit.runtime().get<VEKSDKTools>().configure(sdk);
    Ref<ChongWindow> window;
    size_t answered = 0;
    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        if (!window || !window->getParent()) {
            ASSERT_TRUE(openScreen("ChongWindow", 11, kNoTag, in.chance(30)));
            window = getChongWindow();
            ASSERT_TRUE(window);
        }
        switch (in.below(7)) {
            case 0:
                if (world.net.lastId(103) != 0) world.net.replyToLast(103, randomCatalogue(in));
                break;
            // Items from -1 to 10 are touched, whatever the catalogue holds, so the handler also
            // meets indexes without an item.
            case 1: window->onTouchItem(in.below(12) - 1); break;
            case 2:
                if (world.kit.topDialog()) world.kit.answerDialog(in.chance(80));
                break;
            case 3: {
                const std::vector<int> waiting = http.unanswered();
                if (waiting.empty()) break;
                // Any open order may be answered, not just the oldest, so the answers can come
                // back in another order than the requests went out.
                const int id = waiting[static_cast<size_t>(in.below(static_cast<int>(waiting.size())))];
                // The parts are drawn separately: a status of 500 may come with a perfect order
                // text, and a 200 with bytes that are no JSON. The status alone or the text alone
                // is not enough to go by.
                http.answer(id, HttpAnswer{in.chance(85), randomOrderText(in), in.chance(85) ? 200 : 500, ""});
                http.poll();
                ++answered;
                break;
            }
            case 4: {
                const char* buttons[] = {"onChong", "onSpecial", "onSpecial", "onExit"};
                // The exit stands last and can be drawn only when the range is four wide: one time
                // in ten, and then one in four, which is 2.5 of 100 presses. "onSpecial" is listed
                // twice and so comes up twice as often as "onChong".
                world.kit.press(*window, buttons[in.below(in.chance(90) ? 3 : 4)]);
                break;
            }
            case 5:
                if (window->pager()) {
                    // Puts the pager anywhere from 0 to -10999 without a real drag, then calls the
                    // touch handler, which has to find a valid page even when the offset lies far
                    // beyond the content.
                    window->pager()->setContentOffset({-static_cast<double>(in.below(11000)), 0});
                    window->specialTouch();
                }
                break;
            default: world.kit.stepFor(in.chance(30) ? 0.6 : 0.1, 0.05); break;
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
    // The checks on the payments below would pass on an empty list, so at least one order must
    // have been answered during the run.
    EXPECT_GT(answered, 0u);
    // Every payment handed on carries an order number and a price the catalogue could pay.
    for (const SdkCall& call : world.kit.runtime().get<VEKSDKTools>().calls()) {
        if (call.name != "SDK_PAY") continue;
        Value payment;
        ASSERT_TRUE(Value::parse(call.args, payment)) << call.args;
        // An order text without a usable number must not lead to a payment, and that includes
        // those made from bytes or from any JSON.
        EXPECT_FALSE(payment["order_no"].asString().empty());
        EXPECT_GT(payment["price"].asInt64(), 0);
        EXPECT_LE(payment["price"].asInt64(), 10000000);
    }
    while (world.kit.topDialog()) world.kit.answerDialog(false);
    // The last seed may have closed the window already; it is left only when it still stands.
    if (window->getParent()) window->onExit();
    EXPECT_FALSE(getChongWindow());
    world.expectARoundTrip();
}

// A random learned-art list: known arts mostly, with odd tiers and levels and repeats.
Value randomLearned(FuzzInput& in) {
    static const int known[] = {301, 302, 303, 304, 305, 311, 312, 313, 314, 315, 401, 402, 403};
    Value list = Value::array();
    for (int i = in.below(8); i > 0; --i) {
        // One entry in ten is no art at all, so readers of the list have to skip it without losing
        // the entries behind it.
        if (in.chance(10)) {
            list.append(in.json(1));
            continue;
        }
        Value art = Value::object();
        art.set("_id", in.chance(85) ? Value(known[in.below(13)]) : in.json(0));
        // The big level runs from -1 to 9 and the level below from -1 to 5, so values below zero
        // are among them. The ids are drawn with repeats, and one art can stand in the list twice
        // with different levels.
        art.set("_bigLev", in.chance(70) ? Value(in.below(11) - 1) : in.json(0));
        art.set("_lev", in.chance(70) ? Value(in.below(7) - 1) : in.json(0));
        list.append(art);
    }
    return list;
}

// Fragments and manuals of the sample arts (7000 and 8000 + art id), now and then anything.
Value randomBag(FuzzInput& in) {
    static const int known[] = {301, 302, 303, 304, 305, 311, 312, 313, 314, 315, 401, 402, 403};
    Value bag = Value::array();
    for (int i = in.below(10); i > 0; --i) {
        Value entry = Value::object();
        // The goods number is the art's id plus an offset: art 311 gives 7311 in eight of ten
        // draws and 8311 otherwise.
        const int goods = (in.chance(80) ? 7000 : 8000) + known[in.below(13)];
        entry.set("i", in.chance(90) ? Value(goods) : in.json(0));
        entry.set("c", in.chance(90) ? Value(in.below(30)) : in.json(0));
        bag.append(entry);
    }
    return bag;
}

// Lets learning, its replies, the role's pushes and changes of the bag and the art list run
// against one another, with the book now and then closed and opened again. At the end the rows are
// checked for doubles and for their places.
TEST(Fuzz, TheMartialArtsBookTakesAnyReplyPushAndChange) {
    FuzzWorld world;
    auto openBook = [&world] {
        // Three seconds pass before the book is handed back, so that what it does over several
        // frames after opening is done when the seeds begin to act on it.
        openScreen("WuxueLayer", 11, 100);
        world.kit.stepFor(3.0);
        return getWuXueLayer();
    };
    Value start = Value::array();
    // Puts 103 kinds of goods, 7301 to 7403, into the bag with 20 of each, which covers the
    // fragments of all sample arts. Arts can thus be learned from the first seed on.
    for (int goods = 7301; goods <= 7403; ++goods) start.append(Value::object().set("i", goods).set("c", 20));
    world.net.serverMessage(Value::object().set("playerData", Value::object().set("bag", start)));
    Ref<WuxueLayer> book = openBook();
    ASSERT_TRUE(book);
    int waiting = 0;  // the number of a 256 out, 0 when none
    int answered = 0;
    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        const int pick = in.below(8);  // learns and replies twice as often as the rest
        // Turns eight equal draws into six actions: 0 and 1 become learning, 2 and 3 become a
        // reply, and 4 to 7 become 2 to 5. Of these, 5 has no case of its own and falls to the
        // default.
        switch (pick < 2 ? 0 : pick < 4 ? 1 : pick - 2) {
            case 0: {
                // Learn from an unlearned row or from an ultimate row's slot.
                const size_t before = world.net.requestCount();
                if (in.chance(50) && book->quanMenu) {
                    // Each row is activated on its own chance of three in ten, so a single seed
                    // may ask for several arts at once or for none.
                    for (const Ref<Node>& row : book->quanMenu->getChildren()) {
                        auto item = std::dynamic_pointer_cast<MenuItem>(row);
                        if (item && in.chance(30)) item->activate();
                    }
                } else if (!book->ultimateRows().empty()) {
                    const std::vector<Ref<JuezCell>> rows = book->ultimateRows();
                    Ref<JuezCell> row = rows[static_cast<size_t>(in.below(static_cast<int>(rows.size())))];
                    switch (in.below(4)) {
                        case 0: row->onSkill_1(); break;
                        case 1: row->onSkill_2(); break;
                        case 2: row->onSkill_3(); break;
                        default: row->onSkill_4(); break;
                    }
                }
                // The count tells whether the taps above sent anything. When they did, only the
                // latest 256 is remembered, so earlier ones of the same seed stay without an
                // answer and go on waiting.
                if (world.net.requestCount() > before && world.net.lastId(256)) waiting = world.net.lastId(256);
                break;
            }
            case 1: {
                Value reply = in.chance(70) ? Value::object() : in.json(2);
                if (reply.isObject()) {
                    reply.set("result", in.chance(60) ? Value(0) : in.json(0));
                    // The ids run from 301 to 420, and 13 of these 120 belong to sample arts. Most
                    // replies therefore name an art that the book does not know, or another one
                    // than was asked for.
                    reply.set("kfId", in.chance(70) ? Value(301 + in.below(120)) : in.json(0));
                    if (in.chance(30)) reply.set("desp", in.text());
                }
                // The number is cleared once it is used, so a request gets one answer at most. A
                // reply that is no object is dropped here, and the request goes on waiting for a
                // later seed.
                if (waiting && reply.isObject()) {
                    world.net.reply(waiting, reply);
                    waiting = 0;
                    ++answered;
                }
                break;
            }
            case 2: {
                Value base2 = in.chance(70) ? Value::object() : in.json(2);
                if (base2.isObject()) base2.set("zhiye", in.chance(80) ? Value(in.below(4)) : in.json(0));
                world.net.serverMessage(Value::object().set("push", "g.base2").set("value", base2));
                break;
            }
            case 3: {
                // Both lists go out in one message when both are drawn, so the book has to take a
                // new art list and a new bag together. An empty change is possible too.
                Value change = Value::object();
                if (in.chance(80)) change.set("gOutKF", in.chance(90) ? randomLearned(in) : in.json(1));
                if (in.chance(60)) change.set("bag", in.chance(90) ? randomBag(in) : in.json(1));
                world.net.serverMessage(Value::object().set("playerData", change));
                break;
            }
            case 4: world.kit.step(in.chance(30) ? 0.5 : 1.0 / 60); break;
            default:
                // Half of the closings use the book's own exit and half take the node off without
                // it. The waiting number is kept, so a reply can arrive for a request sent by a
                // book that is gone.
                if (in.chance(10)) {
                    if (in.chance(50)) {
                        book->onExit();
                    } else {
                        book->removeFromParent();
                    }
                    book = openBook();
                    ASSERT_TRUE(book);
                }
                break;
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(answered, 20) << "the book sent too few requests to be tried";
    world.kit.stepFor(3.0);
    // Every row of the arts page stands once, inside the page's content.
    std::set<int> tags;
    for (const Ref<Node>& row : book->quanMenu->getChildren()) {
        // Inserting a tag that is already there gives false, so a row that was built twice fails
        // here and its tag is printed.
        EXPECT_TRUE(tags.insert(row->getTag()).second) << row->getTag();
        EXPECT_GE(row->getPositionY(), 0);
        EXPECT_LE(row->getPositionY(), book->artsPage()->getContentSize().height);
    }
    world.expectARoundTrip();
}

// A reply to one of the art windows' commands: mostly framed, "result" 0 or not, any "desp".
Value artReply(FuzzInput& in) {
    Value reply = in.chance(85) ? Value::object() : in.json(2);
    if (!reply.isObject()) return reply;
    // Six in ten results are 0, 28 of 100 are 1, which is 0.4 times 0.7, and the remaining 12 are
    // random values.
    reply.set("result", in.chance(60) ? Value(0) : in.chance(70) ? Value(1) : in.json(0));
    if (in.chance(40)) {
        // The middle text is made of printf directives. Used as a format instead of as plain text,
        // it would make the formatter read arguments that were not passed.
        const char* texts[] = {"\xC4\xE3\xB5\xC4\xD4\xAA\xB1\xA6\xB2\xBB\xD7\xE3!", "%s%d%n", ""};  // the first: no gold
        reply.set("desp", in.chance(70) ? Value(texts[in.below(3)]) : in.json(0));
    }
    return reply;
}

// The points block as pushed: counts in and out of range, due times near, far and unreadable.
Value pointsBlock(FuzzInput& in) {
    Value block = in.chance(85) ? Value::object() : in.json(2);
    if (!block.isObject()) return block;
    // Counts from -3 to 12 go out, so both ends lie outside the 0 to 10 that the panel may show.
    block.set("jineng", in.chance(80) ? Value(in.below(16) - 3) : in.json(0));
    const long long now = shareVekMgr().getServerTime();
    const char* far[] = {"9999-12-31 23:59:59", "0000-01-01 00:00:00", "", "2026-13-40 25:61:61", "not a time"};
    if (in.chance(85)) {
        // Most due times lie within 700 seconds of the server's time on either side, so some are
        // past and others still to be counted down. The rest come from the list above, which holds
        // extreme years, a month 13 and plain words.
        block.set("jinengCD", in.chance(60) ? Value(utcTimeText(now + in.below(1400) - 700)) : in.chance(80) ? Value(far[in.below(5)]) : in.json(0));
    }
    block.set("zhiye", 1);
    return block;
}

// Three windows stack up here: the book, the art window over it and a preview or a panel inside
// that. Each may be closed by a tap, a reply or the loss of its parent, so the test looks them up
// again in each seed.
TEST(Fuzz, TheArtWindowsTakeAnyReplyAndPointsPushWhileTheirCommandsWait) {
    FuzzWorld world;
    Value bag = Value::array();
    for (int goods : {7301, 7302, 7311, 2020, 2021}) bag.append(Value::object().set("i", goods).set("c", 40));
    // The three arts differ in the list "_kj": the first has four entries, the second two and the
    // third none. The art window thus has to cope with short and missing lists even before random
    // changes arrive.
    Value arts = json(R"([{"_id": 301, "_bigLev": 2, "_lev": 4, "_grade": 2, "_kj": [1, 0, 0, 0]},
                          {"_id": 302, "_bigLev": 4, "_lev": 5, "_grade": 9, "_kj": [3, 2]},
                          {"_id": 311, "_bigLev": 9, "_lev": 5, "_grade": 1}])");
    world.net.serverMessage(Value::object().set("playerData", Value::object().set("bag", bag).set("gOutKF", arts)));
    world.net.push("g.base2", Value::object().set("zhiye", 1).set("jineng", 0));
    Ref<WuxueLayer> book;
    Ref<WuxueInfo> window;
    const int ids[] = {301, 302, 311};
    // Makes sure that a book stands, closes an art window left open and then opens one for a
    // random art out of three. It returns early when no book came up, and the caller's assertion
    // on the window speaks for the first seed.
    auto openWindow = [&](FuzzInput& in) {
        if (!book || !book->getParent()) {
            openScreen("WuxueLayer", 11, 100);
            world.kit.stepFor(3.0);
            book = getWuXueLayer();
        }
        if (!book) return;
        if (Ref<WuxueInfo> open = getWuxueInfo()) open->onExit();
        const int id = ids[in.below(3)];
        const Ref<KongfuCell> row = book->learnedRow(id);
        // A random change may have taken the art out of the book. Then there is no row, and the
        // window opens with a null row and the default values of SkillBase.
        const SkillBase art = row ? row->entry() : SkillBase{};
        openScreen("WuxueInfo", book, row, id, art._bigLev, art._lev, art._grade, false, Value(), std::string());
        window = getWuxueInfo();
    };
    std::set<int> answered;
    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        // Asks whether the window runs, not just whether it has a parent: a window that hangs on a
        // book taken off the scene would still have one.
        if (!window || !window->isRunning()) openWindow(in);
        ASSERT_TRUE(window);
        // Both are looked up before the action and held by reference, so they can still be read
        // below when the action itself closes them.
        const Ref<WuxueTupuLayer> preview = testkit::EngineKit::findFirst<WuxueTupuLayer>(window);
        const Ref<KJSJLayer> panel = testkit::EngineKit::findFirst<KJSJLayer>(window);
        switch (in.below(9)) {
            case 0:
                switch (in.below(5)) {
                    case 0: window->onXiulian(); break;
                    case 1: window->onShenjie(); break;
                    case 2: window->onShenji(); break;
                    case 3: window->onKoujue(); break;
                    default: window->onJuezhao(); break;
                }
                break;
            case 1:
                if (preview) {
                    if (in.chance(80)) {
                        preview->onSure();
                    } else {
                        preview->onExit();
                    }
                }
                if (panel) {
                    switch (in.below(4)) {
                        // Upgrades are asked for with indexes from -1 to 4, so at least the first
                        // of them lies before any entry.
                        case 0: panel->onUpgrade(in.below(6) - 1); break;
                        case 1: panel->onBuy(); break;
                        case 2: panel->onExit(); break;
                        default: panel->refreshPoints(); break;
                    }
                }
                break;
            case 2:
            case 3: {
                const int cmds[] = {250, 253, 254, 255};
                const int cmd = cmds[in.below(4)];
                // A command counts as answered only when one was sent and the reply really went
                // out. The check after the loop depends on this.
                if (world.net.lastId(cmd) != 0 && world.net.replyToLast(cmd, artReply(in))) answered.insert(cmd);
                break;
            }
            case 4: world.net.push("g.base2", pointsBlock(in)); break;
            case 5: {
                Value change = Value::object();
                if (in.chance(70)) change.set("gOutKF", in.chance(85) ? randomLearned(in) : in.json(1));
                if (in.chance(40)) change.set("bag", in.chance(90) ? randomBag(in) : in.json(1));
                world.net.serverMessage(Value::object().set("playerData", change));
                break;
            }
            case 6:
                if (const Ref<StockDialog> top = rt().get<PopupLog>().topDialog()) {
                    if (in.chance(50)) {
                        top->pressOk();
                    } else {
                        top->pressCancel();
                    }
                }
                break;
            case 7: world.kit.step(in.chance(30) ? 1.0 : 1.0 / 60); break;
            default:
                if (in.chance(15)) {
                    if (in.chance(50)) {
                        // Touches fall anywhere on a field of 960 by 640, so they may hit a
                        // button, the space outside a window or nothing.
                        world.kit.touch(in.below(960), in.below(640));
                    } else if (book) {
                        book->removeFromParent();
                    }
                }
                break;
        }
        if (panel) {
            // Holds after every action while a panel was found: a pushed count of 12 must not show
            // as more than 10, nor one of -3 as less than 0.
            EXPECT_GE(panel->points(), 0);
            EXPECT_LE(panel->points(), 10);
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_EQ(answered, (std::set<int>{250, 253, 254, 255})) << "a command was never tried";
    world.kit.stepFor(3.0);
    world.expectARoundTrip();
}

// An arena entry of mostly the right shape: numbers in and out of range, names with and without
// suffixes, members of other types.
Value arenaEntry(FuzzInput& in) {
    Value e = in.chance(85) ? Value::object() : in.json(2);
    if (!e.isObject()) return e;
    // Long and short member names stand in one entry, because the same maker fills the player, the
    // award, the opponents and the rows of both lists, and each reader picks the names it knows.
    for (const char* key : {"rank", "maxRank", "lev", "head", "power", "wins", "w", "u", "h", "l", "r", "z", "s"}) {
        if (in.chance(70)) e.set(key, in.chance(85) ? Value(in.below(2000) - 100) : in.json(0));
    }
    const char* names[] = {"hero.s2", "a.b.c", "", "plain"};
    if (in.chance(85)) e.set("player", in.chance(80) ? Value(names[in.below(4)]) : in.json(0));
    if (in.chance(85)) e.set("p", in.chance(80) ? Value(in.bytes(12)) : in.json(0));
    if (in.chance(85)) {
        // A double of 1e300 lies far outside the 64-bit integers, and casting it to one is
        // undefined behaviour in C++, so a reader has to check the range first. 4e18 still fits,
        // since the limit is near 9.2e18.
        const double times[] = {0, 1798286400, -1e300, 1e300, 4e18};
        e.set("t", in.chance(80) ? Value(times[in.below(5)] + in.below(100000)) : in.json(0));
    }
    return e;
}

// Gives any value in one of ten calls, a list of 2000 to 2999 entries in three of a hundred of the
// others, and otherwise 0 to 11. Only the first twenty entries are random; those behind carry a
// rank alone, which keeps the huge lists cheap to build.
Value arenaList(FuzzInput& in) {
    if (in.chance(10)) return in.json(1);
    Value list = Value::array();
    const int n = in.chance(3) ? 2000 + in.below(1000) : in.below(12);
    for (int i = 0; i < n; ++i) list.append(i < 20 ? arenaEntry(in) : Value::object().set("rank", i));
    return list;
}

// Lays the members that belong to the command over the common "result" and "desp". A command
// without a case of its own, such as clearing the cooldown, gets just these two.
Value arenaReply(FuzzInput& in, int cmd) {
    Value reply = in.chance(85) ? Value::object() : in.json(2);
    if (!reply.isObject()) return reply;
    if (in.chance(70)) reply.set("result", in.chance(70) ? Value(0) : in.json(0));
    if (in.chance(30)) reply.set("desp", in.text());
    switch (cmd) {
        case ArenaMainLayer::ARENA_INFO:
            if (in.chance(80)) reply.set("player", arenaEntry(in));
            if (in.chance(80)) reply.set("award", arenaEntry(in));
            for (const char* key : {"count", "cdGold", "buyGold"}) {
                // Zero stands twice in the list, so it is drawn in two of five cases. It is the
                // value at which counts and prices run out.
                const int counts[] = {0, 0, 1, 5, -1};
                if (in.chance(80)) reply.set(key, in.chance(80) ? Value(counts[in.below(5)]) : in.json(0));
            }
            if (in.chance(80)) {
                const char* cds[] = {"2026-12-26 12:00:30", "1970-01-01 00:00:00", "9999-12-31 23:59:59", "soon", ""};
                reply.set("cd", in.chance(80) ? Value(cds[in.below(5)]) : in.json(0));
            }
            // The information reply carries the opponents as well, in the same form as the reply
            // to a change of enemies, so it runs on into that case.
            [[fallthrough]];
        case ArenaMainLayer::CHANGE_ENEMY:
            if (in.chance(85)) reply.set("enemys", arenaList(in));
            break;
        case ArenaMainLayer::RESET_COUNT:
            if (in.chance(80)) reply.set("count", in.chance(80) ? Value(in.below(8)) : in.json(0));
            if (in.chance(80)) reply.set("buyGold", in.json(0));
            break;
        case ArenaMainLayer::TOP_LIST:
        case ArenaMainLayer::RECORD_LIST:
            if (in.chance(85)) reply.set("list", arenaList(in));
            break;
        default: break;
    }
    return reply;
}

TEST(Fuzz, TheArenaTakesAnyReplyWhileItsCommandsWait) {
    FuzzWorld world;
    // Fixes the clock the cooldown is measured against. In UTC it lies thirty seconds before the
    // first cooldown text in arenaReply, so a real countdown can start from it.
    shareVekMgr().setServerTime(1798286400);
    auto openArena = [&world] {
        openScreen("ArenaMainLayer", 15, kNoTag);
        world.kit.step(1.0 / 60);
        return testkit::EngineKit::findFirst<ArenaMainLayer>(world.kit.scene());
    };
    Ref<ArenaMainLayer> arena = openArena();
    ASSERT_TRUE(arena);
    const int commands[] = {ArenaMainLayer::ARENA_INFO, ArenaMainLayer::CHANGE_ENEMY, ArenaMainLayer::TOP_LIST,
                            ArenaMainLayer::RECORD_LIST, ArenaMainLayer::CLEAR_CD, ArenaMainLayer::RESET_COUNT};
    world.net.push("g.base2", json(R"({"vip": 3})"));  // clearing the cooldown is offered
    WaitingAnswers answers;
    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        switch (in.below(7)) {
            case 0:
            case 1: {
                // A reply to a command that waits, of any shape.
                const int cmd = commands[in.below(6)];
                // The maker runs only when an unanswered request is found, so a turn without one
                // draws nothing more from the generator. A request whose reply turns out to be no
                // object is used up and stays without an answer.
                answers.answer(world, cmd, [&] { return arenaReply(in, cmd); });
                break;
            }
            case 2: {
                const char* taps[] = {"onTurn", "onRecord", "onTop", "onHelp", "onGet", "onChange"};
                world.kit.press(*arena, taps[in.below(6)]);
                break;
            }
            case 3: {
                // An opponent's buttons, or the OK of a confirm standing.
                auto confirm = testkit::EngineKit::findFirst<ArenaConfirmDialog>(arena);
                if (confirm && in.chance(60)) {
                    world.kit.press(*confirm, in.chance(80) ? "onSure" : "onCancle");
                } else if (!arena->getCells().empty()) {
                    const auto& cells = arena->getCells();
                    // The cell is copied out as a reference of its own, so it outlives the list
                    // when its handler makes the arena rebuild the opponents.
                    Ref<ArenaPlayerCell> cell = cells[static_cast<size_t>(in.below(static_cast<int>(cells.size())))];
                    if (in.chance(50)) {
                        cell->onFight();
                    } else {
                        cell->onPlayerInfo();
                    }
                }
                break;
            }
            case 4: {
                Value kf = in.chance(80) ? Value::object() : in.json(2);
                // Replaces one lineup, under the key "4", by five ids of which three are empty
                // places, or by a value of any kind.
                if (kf.isObject()) kf.set("4", in.chance(80) ? json("[101, 0, 202, 0, 0]") : in.json(1));
                world.net.serverMessage(Value::object().set("push", "g.kf").set("value", kf));
                break;
            }
            case 5:
                if (in.chance(30)) world.kit.touch(in.below(960), in.below(640));
                world.kit.step(in.chance(30) ? 0.5 : in.chance(50) ? 0.01 : 1.0 / 60);
                break;
            default:
                // Eight in a hundred of one case in seven makes about 17 reopenings in 1500 seeds,
                // so most replies meet an arena that has been in use for a while.
                if (in.chance(8)) {
                    if (in.chance(50)) {
                        arena->onExit();
                    } else {
                        arena->removeFromParent();
                    }
                    // Other screens opened from the arena may still stand after it has gone. They
                    // are cleared first so that the new arena starts on a scene with the hub
                    // alone.
                    world.clearScreens();
                    arena = openArena();
                    ASSERT_TRUE(arena);
                }
                break;
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
    // Reading a missing command from the map creates it with 0, so a command that got no reply
    // fails here with its number.
    for (const int cmd : commands) EXPECT_GT(answers.answered[cmd], 0) << cmd << ": no reply tried";
    // At most one countdown; the top list's rows stay staged, never beyond its entries.
    EXPECT_LE(testkit::EngineKit::findAll<ClockNum>(arena).size(), 1u);
    if (Ref<ArenaTopList> top = arena->getTopDialog()) {
        EXPECT_LE(top->rows().size(), top->entryCount());
    }
    world.expectARoundTrip();
}

// A member of a trial reply or state: mostly a small integer, sometimes anything.
Value trialNumber(FuzzInput& in) {
    // The last number is the largest 32-bit integer. A handler that adds to it or multiplies it
    // without a check overflows, which the sanitizers report.
    const int numbers[] = {0, 1, 2, 18, 19, -1, 600, 2147483647};
    return in.chance(80) ? Value(numbers[in.below(8)]) : in.json(0);
}

// A trial state as a 480 or 482 reply, or as the cache may hold it, of mostly the right shape.
Value trialStateLike(FuzzInput& in) {
    Value state = in.chance(85) ? Value::object() : in.json(2);
    if (!state.isObject()) return state;
    for (const char* key : {"gold", "hp", "maxHp", "count", "round"}) {
        if (in.chance(80)) state.set(key, trialNumber(in));
    }
    if (in.chance(85)) {
        Value box = Value::array();
        // One list in ten has 40 boxes, the others 0 to 19. The long ones show whether the strip
        // limits what it builds by its stages or by the list.
        const int n = in.chance(10) ? 40 : in.below(20);
        for (int i = 0; i < n; ++i) {
            Value b = in.chance(90) ? Value::object() : in.json(1);
            if (b.isObject()) {
                for (const char* key : {"i", "c", "r", "m"}) {
                    if (in.chance(85)) b.set(key, in.chance(70) ? Value(in.below(3)) : trialNumber(in));
                }
            }
            box.append(b);
        }
        state.set("box", in.chance(90) ? box : in.json(1));
    }
    if (in.chance(85)) {
        Value enemys = Value::array();
        const int n = in.chance(10) ? 30 : in.below(20);
        for (int i = 0; i < n; ++i) {
            Value e = Value::object();
            if (in.chance(80)) e.set("p", in.chance(80) ? Value(in.text()) : in.json(0));
            for (const char* key : {"lev", "head", "round"}) {
                if (in.chance(80)) e.set(key, trialNumber(in));
            }
            Value kf = Value::array();
            // An opponent has 0 to 6 arts as a rule and 50 in one case out of ten, more than a
            // card would be expected to show.
            const int arts = in.chance(10) ? 50 : in.below(7);
            for (int k = 0; k < arts; ++k) kf.append(Value::object().set("id", 300 + in.below(20)).set("lev", trialNumber(in)));
            if (in.chance(85)) e.set("kf", in.chance(90) ? kf : in.json(1));
            enemys.append(in.chance(95) ? e : in.json(1));
        }
        state.set("enemys", in.chance(90) ? enemys : in.json(1));
    }
    if (in.chance(80)) {
        Value surplus = Value::object();
        // The keys are texts that a reader has to turn into ids: "x" is no number, "-4" is
        // negative and "99999999999" does not fit into 32 bits, where std::stoi would throw.
        for (const char* id : {"301", "302", "x", "-4", "99999999999"}) {
            if (in.chance(60)) surplus.set(id, trialNumber(in));
        }
        state.set("surplus", in.chance(90) ? surplus : in.json(1));
    }
    return state;
}

Value trialReply(FuzzInput& in, int cmd) {
    // Both the main and the reset command answer with a whole trial state. The other two get a
    // bare object and, further down, the members of their own.
    Value reply = cmd == BronzeMainLayer::MAIN_ID || cmd == BronzeMainLayer::RESET_ID
                      ? trialStateLike(in)
                      : (in.chance(85) ? Value::object() : in.json(2));
    if (!reply.isObject()) return reply;
    if (in.chance(70)) reply.set("result", in.chance(70) ? Value(0) : in.json(0));
    if (in.chance(30)) reply.set("desp", in.chance(20) ? Value(UtilTools::UTF8ToGB2312("元宝不足")) : Value(in.text()));
    if (cmd == BronzeMainLayer::OPEN_ID && in.chance(85)) {
        Value award = in.chance(85) ? Value::object() : in.json(2);
        if (award.isObject()) {
            if (in.chance(70)) award.set("money", trialNumber(in));
            if (in.chance(50)) award.set("longlin", trialNumber(in));
            Value goods = Value::array();
            // One award in ten lists 200 goods and the others up to six, so the box dialog has to
            // lay out an empty list as well as a very long one.
            const int n = in.chance(10) ? 200 : in.below(7);
            const int ids[] = {5001, 7311, 9999, 0, -3};
            for (int i = 0; i < n; ++i) goods.append(Value::object().set("prop", ids[in.below(5)]).set("count", trialNumber(in)));
            if (in.chance(85)) award.set("prop", in.chance(90) ? goods : in.json(1));
        }
        reply.set("award", award);
    }
    if (cmd == BronzeMainLayer::BUY_ID) {
        if (in.chance(80)) reply.set("buyGold", trialNumber(in));
        if (in.chance(80)) reply.set("count", trialNumber(in));
    }
    return reply;
}

TEST(Fuzz, TheTrialTakesAnyReplyWhileItsCommandsWaitAndAnyCachedState) {
    FuzzWorld world;
    auto openTrial = [&world](FuzzInput& in) {
        // The cached state is set before the screen opens, because the screen may build its strip
        // from the cache before any reply is in. In the other half of the openings the cache stays
        // as the last trial left it.
        if (in.chance(50)) GlobalData::getInstance().setBroneData(trialStateLike(in));
        if (in.chance(20)) GlobalData::getInstance().setBronzePosition(Point{-static_cast<double>(in.below(5000)), 0});
        openScreen("BronzeMainLayer", 15, kNoTag);
        world.kit.step(1.0 / 60);
        return testkit::EngineKit::findFirst<BronzeMainLayer>(world.kit.scene());
    };
    // Seed 0 lies outside the loop, which starts at 1, so the first opening has draws of its own
    // and shifts none of those in the loop.
    FuzzInput first(0);
    Ref<BronzeMainLayer> trial = openTrial(first);
    ASSERT_TRUE(trial);
    const int commands[] = {BronzeMainLayer::MAIN_ID, BronzeMainLayer::OPEN_ID, BronzeMainLayer::RESET_ID,
                            BronzeMainLayer::BUY_ID};
    WaitingAnswers answers;
    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        switch (in.below(7)) {
            case 0:
            case 1: {
                const int cmd = commands[in.below(4)];
                answers.answer(world, cmd, [&] { return trialReply(in, cmd); });
                break;
            }
            case 2: {
                const char* taps[] = {"onRestart", "onAdd", "onHelp", "onShop"};
                world.kit.press(*trial, taps[in.below(4)]);
                break;
            }
            case 3: {
                // A stage's buttons, in or out of range, or the OK of a dialog standing.
                auto confirm = testkit::EngineKit::findFirst<BronzeConfirmDialog>(trial);
                auto card = testkit::EngineKit::findFirst<BronzeEnemyInfoLayer>(trial);
                if (confirm && in.chance(60)) {
                    world.kit.press(*confirm, in.chance(80) ? "onSure" : "onCancle");
                } else if (card && in.chance(30)) {
                    card->onEnter();
                } else if (const Ref<BronzeListLayer> strip = trial->getList()) {
                    // Stages from -1 to 19 are tried. The number goes in both as an argument and
                    // as the tag of a button, so a handler may read either.
                    const int stage = in.below(21) - 1;
                    // A plain node stands in for the strip's button, since the strip itself has no
                    // buttons for numbers out of its range.
                    const Ref<Node> button = Node::create();
                    button->setTag(stage);
                    if (in.chance(50)) {
                        strip->onEnemy(Args::of(stage, button));
                    } else {
                        strip->onGift(Args::of(stage, button));
                    }
                }
                break;
            }
            case 4:
                if (in.chance(50) && !world.kit.openDialogs().empty()) world.kit.answerDialog(in.chance(50));
                break;
            case 5:
                if (in.chance(30)) world.kit.touch(in.below(960), in.below(640));
                world.kit.step(in.chance(30) ? 0.5 : in.chance(50) ? 0.01 : 1.0 / 60);
                break;
            default:
                // The trial may also have closed through one of its own taps; then it has no
                // parent and is opened again at once, without waiting for the chance.
                if (in.chance(8) || !trial->getParent()) {
                    if (trial->getParent()) trial->onExit();
                    world.clearScreens();
                    trial = openTrial(in);
                    ASSERT_TRUE(trial);
                }
                break;
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
    for (const int cmd : commands) EXPECT_GT(answers.answered[cmd], 0) << cmd << ": no reply tried";
    if (const Ref<BronzeListLayer> strip = trial->getList()) {
        // Random states carry up to 40 boxes and 30 opponents, yet the strip may hold no more than
        // one box per stage and one mark beyond that number.
        EXPECT_LE(testkit::EngineKit::findAll<KillPic>(strip).size(), static_cast<size_t>(kTrialStages) + 1);
        EXPECT_LE(testkit::EngineKit::findAll<BoxCell>(strip).size(), static_cast<size_t>(kTrialStages));
    }
    world.expectARoundTrip();
}

// A result record of any kind the competitive dialogs open, of mostly the right shape.
Value resultRecord(FuzzInput& in) {
    const int kinds[] = {10, 14, 15, 16};
    Value record = in.chance(85) ? Value::object() : in.json(2);
    // Unlike the reply makers, this one swaps a random value that is no object for an empty one,
    // because a record without its kind would not reach the dialogs under test.
    if (!record.isObject()) record = Value::object();
    record.set("fType", kinds[in.below(4)]);
    Value part = in.chance(85) ? Value::object() : in.json(2);
    if (part.isObject()) {
        for (const char* key : {"win", "star", "health", "maxHealth", "money", "gold", "score"}) {
            if (in.chance(75)) part.set(key, in.chance(80) ? Value(in.below(3000) - 200) : in.json(0));
        }
    }
    // The member block is placed in one of three ways: laid flat on the record, put under the
    // role's own name, or left out. The dialogs have to find it in the first two cases and do
    // without it in the third.
    const int where = in.below(3);
    if (where == 0) part.forEachMember([&](const std::string& k, ValueRef v) { record.set(k, Value(v)); });
    if (where == 1) record.set("hero.s2", part);
    if (in.chance(60)) record.set("rank", in.chance(80) ? arenaEntry(in).set("up", in.below(3)) : in.json(1));
    return record;
}

TEST(Fuzz, TheResultDialogsTakeAnyResultRecord) {
    FuzzWorld world;
    // A third of the usual cases, 500 seeds, since each one builds a scene and a dialog anew.
    for (uint64_t seed = 1; seed <= kCases / 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        // A new scene per seed takes the old dialog away, so the lookup below can find only the
        // one just opened. It takes the hub away as well, and the round trip at the end works
        // without it.
        rt().get<Director>().replaceScene(Scene::create());
        world.kit.step(1.0 / 60);
        ASSERT_TRUE(openScreen("addQulFightResult", resultRecord(in)));
        auto dialog = testkit::EngineKit::findFirst<FightResultLook>(world.kit.scene());
        ASSERT_TRUE(dialog);
        // The bar is looked at either late, after 1.1 seconds, or early, after 0.2, so its limits
        // are checked at two points in time.
        world.kit.stepFor(in.chance(50) ? 1.1 : 0.2);
        const Ref<Node> holder = dialog->getNode("hpPic");
        if (auto bar = std::dynamic_pointer_cast<ProgressTimer>(holder ? holder->getChildByTag(FightResultLook::kBarTag)
                                                                       : nullptr)) {
            // Health and its maximum are drawn apart, from -200 to 2799. A health of 2000 with a
            // maximum of 100 would make 2000 percent, and a maximum of 0 would divide by zero, so
            // the dialog must bound the value itself.
            EXPECT_GE(bar->getPercentage(), 0);
            EXPECT_LE(bar->getPercentage(), 100);
        }
        if (in.chance(50)) world.kit.press(*dialog, "onSure");
    }
    world.expectARoundTrip();
}

// A draw reply of mostly the right shape: sample goods, counts around 0, lists too long, and
// now and then anything; the refusals' texts among the others.
Value randomDrawReply(FuzzInput& in) {
    static const int goods[] = {7301, 7311, 7401, 8301, 8311, 8403, 5001, 6100, 0, 99999};
    static const char* texts[] = {"你的元宝不足!", "你的阅历值不足!", "你的铜钱不足!", "VIP等级不足"};
    Value reply = in.chance(90) ? Value::object() : in.json(2);
    if (!reply.isObject()) return reply;
    reply.set("result", in.chance(75) ? Value(0) : in.chance(80) ? Value(1) : in.json(0));
    if (in.chance(40)) reply.set("desp", in.chance(80) ? Value(UtilTools::UTF8ToGB2312(texts[in.below(4)])) : in.json(0));
    Value list = Value::array();
    // Three lists in a hundred ask for 2000 goods, the others for 0 to 11. The counts inside run
    // from -1 to 6, so an entry may also stand for nothing.
    for (int i = in.chance(3) ? 2000 : in.below(12); i > 0; --i) {
        if (in.chance(8)) {
            list.append(in.json(1));
            continue;
        }
        list.append(Value::object()
                        .set("goodsId", in.chance(90) ? Value(goods[in.below(10)]) : in.json(0))
                        .set("num", in.chance(85) ? Value(in.below(8) - 1) : in.json(0)));
    }
    if (in.chance(95)) reply.set("canWuGoods", in.chance(90) ? list : in.json(1));
    return reply;
}

// A "g.base2" block with the members comprehension reads, of any value now and then.
Value randomCanWuBlock(FuzzInput& in) {
    Value block = Value::object();
    block.set("vip", in.chance(80) ? Value(in.below(16)) : in.json(0));
    const long long now = shareVekMgr().getServerTime();
    // The due time lies up to an hour before or after the server's time, so a free draw is ready
    // about as often as it is still being waited for.
    block.set("canwuCD2", in.chance(80) ? Value(utcTimeText(now + in.below(7200) - 3600)) : in.json(0));
    block.set("monthCanWuPropId", in.chance(80) ? Value(in.chance(50) ? 7301 : 0) : in.json(0));
    Value day = Value::array();
    for (int i = in.below(6); i > 0; --i) day.append(in.chance(80) ? Value(in.chance(50) ? 8301 : 0) : in.json(0));
    if (in.chance(90)) block.set("dayCanWuPropIds", in.chance(85) ? day : in.json(1));
    block.set("zhiye", in.below(3));
    return block;
}

// One screen at a time takes taps, replies and pushes, while the choice of a school is opened over
// it now and then. The reveal layer is measured after each action, since a long reply must not
// make it grow.
TEST(Fuzz, ComprehensionAndTheSchoolChoiceTakeAnyReplyAndPush) {
    FuzzWorld world;
    const int draws[] = {303, 304, 305, 306, CanWuLayer::CMD_BUY};
    const char* buttons[] = {"onMoneyWu1", "onMoneyWu10", "onGoldWu1", "onGoldWu10", "onBuy"};
    Ref<CanWuLayer> screen;
    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        if (!screen || !screen->getParent()) {
            ASSERT_TRUE(openScreen("CanWuLayer", 11, kNoTag, in.chance(20)));
            screen = testkit::EngineKit::findFirst<CanWuLayer>(world.kit.scene());
            ASSERT_TRUE(screen);
        }
        switch (in.below(8)) {
            case 0: {
                const int pick = in.below(5);
                // Only buttons that are connected are pressed; a screen that lacks one of the
                // names simply makes the turn empty.
                if (world.kit.isConnected(*screen, buttons[pick])) world.kit.press(*screen, buttons[pick]);
                break;
            }
            case 1: {
                const int cmd = draws[in.below(5)];
                if (world.net.lastId(cmd) != 0) world.net.replyToLast(cmd, randomDrawReply(in));
                break;
            }
            case 2: world.net.push("g.base2", randomCanWuBlock(in)); break;
            case 3: world.kit.touch(in.below(960), in.below(640)); break;
            case 4:
                if (world.kit.topDialog()) world.kit.answerDialog(in.chance(50));
                break;
            case 5:
                // Out of a hundred such turns, 20 press the exit, 40 open the school choice, which
                // is 0.8 times 0.5, and 40 answer command 24 if it has been sent.
                if (in.chance(20)) {
                    world.kit.press(*screen, "onExit");
                } else if (in.chance(50)) {
                    openScreen("ZhiYeLayer");
                    // The opener may decline to show the choice, so the lookup decides whether
                    // there is anything to press.
                    if (Ref<ZhiYeLayer> choice = testkit::EngineKit::findFirst<ZhiYeLayer>(world.kit.scene())) {
                        world.kit.press(*choice, in.chance(50) ? "onJian" : "onDao");
                    }
                } else if (world.net.lastId(24) != 0) {
                    // The draw reply serves here for its "result" and "desp"; its goods list is an
                    // extra member that the reader of this command does not ask for.
                    world.net.replyToLast(24, in.chance(80) ? randomDrawReply(in) : in.json(2));
                }
                break;
            default: world.kit.stepFor(in.chance(30) ? 1.5 : 0.3, 0.05); break;
        }
        if (const Ref<CCBIDialogBase> layer = screen->animationLayer()) {
            // Its layout, at most ten cells and the tap-to-continue line.
            EXPECT_LE(layer->getChildren().size(), canwu::kMaxRevealed + 2);
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
    while (world.kit.topDialog()) world.kit.answerDialog(false);
    if (screen->getParent()) world.kit.press(*screen, "onExit");
    EXPECT_FALSE(testkit::EngineKit::findFirst<CanWuLayer>(world.kit.scene()));
    world.expectARoundTrip();
}

// A chat message of mostly the right shape: known channels, names with and without suffixes,
// smiley codes whole, cut or out of range, long texts and bytes that are no GB2312.
Value chatMessage(FuzzInput& in) {
    Value m = in.chance(85) ? Value::object() : in.json(2);
    if (!m.isObject()) return m;
    // Beside channels that are single bits there is 0 with no bit set and 3 with two, so neither
    // an equality test nor a bit test may take it for granted that exactly one matches.
    const int channels[] = {0, 1, 2, 4, 8, 16, 3};
    if (in.chance(90)) m.set("t", in.chance(85) ? Value(channels[in.below(7)]) : in.json(1));
    const auto text = [&]() -> Value {
        switch (in.below(6)) {
            case 0: return Value("hero.s2");
            case 1: return Value("a.b.c");
            // With 7 and the first ending this gives "/smile07/smile", a whole code followed by
            // one without its number. With 49 it gives "/smile049", three digits where the other
            // form has two.
            case 2: return Value("/smile0" + std::to_string(in.below(50)) + (in.chance(50) ? "/smile" : "/smile00"));
            // One letter repeated up to 2999 times: a line without a single space at which it
            // could be broken.
            case 3: return Value(std::string(static_cast<size_t>(in.below(3000)), static_cast<char>('a' + in.below(26))));
            case 4: return Value(in.bytes(80));
            default: return in.json(1);
        }
    };
    for (const char* key : {"s", "r", "c"}) {
        if (in.chance(85)) m.set(key, text());
    }
    return m;
}

// Messages go in faster than they need to be taken out, up to three per frame, while the panel is
// opened, closed and tapped. The queue, the rows and the nodes are counted after it has had time
// to settle.
TEST(Fuzz, TheChatPanelTakesAnyChatMessageWhileItPulls) {
    FuzzWorld world;
    const Ref<MainUILayer> hub = getMainUI();
    ASSERT_TRUE(hub);
    const auto panel = std::dynamic_pointer_cast<ChatLayer>(hub->mChatLayer);
    ASSERT_TRUE(panel);
    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        // Through the connection's framing: whole, broken or as bytes.
        Value framed = Value::object().set("chat", chatMessage(in));
        std::string text = framed.toCompactString();
        // The cut text is at least one byte shorter than the whole. A JSON object is complete only
        // with its last brace, so each text cut here is broken and may even be empty.
        if (in.chance(10) && !text.empty()) text.resize(static_cast<size_t>(in.below(static_cast<int>(text.size()))));
        for (int i = in.below(3) + 1; i > 0; --i) world.net.connection().inject(text);
        switch (in.below(8)) {
            // Row numbers from -5 to 34 are tapped, without regard to how many rows are shown.
            case 0: panel->menuCallbackName(Args::of(in.below(40) - 5)); break;
            case 1: panel->onChatTap(); break;
            case 2: panel->privateByName(in.chance(50) ? std::string("x.s2") : in.bytes(20)); break;
            case 3: panel->popChatLayer(); break;
            case 4: panel->onClose(); break;
            default: break;
        }
        world.kit.step(1.0 / 60);
        if (::testing::Test::HasFatalFailure()) return;
    }
    // The panel pulls queued messages as frames go by, so half a minute is allowed before the
    // queue has to be empty.
    world.kit.stepFor(30.0);
    EXPECT_TRUE(shareVekMgr().isChatValueEmpty());
    for (ChatView view : {ChatView::World, ChatView::Faction, ChatView::Private}) {
        EXPECT_LE(panel->rowsOf(view).size(), static_cast<size_t>(kChatRowsPerView));
        // Each row has to have exactly one node: an old row dropped from the list but left in its
        // holder would make the second number larger.
        EXPECT_EQ(panel->holderOf(view)->getChildren().size(), panel->rowsOf(view).size());
    }
    EXPECT_GT(panel->counterOf(ChatView::World), 20) << "too few messages were filed to be tried";
    world.expectARoundTrip();
}

// Hands replies straight to the parser, with no request behind them, and opens a card from each
// one that parses. The parse is thus the only gate between the random members and the card's
// layout.
TEST(Fuzz, TheCardParseTakesAnyReplyToItsRequest) {
    FuzzWorld world;
    int opened = 0;
    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        Value reply = in.chance(85) ? Value::object() : in.json(2);
        if (reply.isObject()) {
            reply.set("result", in.chance(70) ? Value(0) : in.json(1));
            if (in.chance(30)) reply.set("desp", in.chance(50) ? Value(in.bytes(30)) : in.json(1));
            Value info = in.chance(80) ? Value::object() : in.json(2);
            if (info.isObject()) {
                for (const char* key : {"name", "guild", "head", "lev", "zhiye", "bone", "hair", "color", "health", "dang"}) {
                    if (in.chance(60)) info.set(key, in.chance(50) ? Value(in.below(5) - 1) : in.json(1));
                }
                Value equip = Value::array();
                const int ids[] = {0, 3101, 3701, 999999, -3};
                // Up to 13 pieces, among them empty places, a negative id and one far too large.
                // The card has to look each one up before it draws it.
                for (int i = in.below(14); i > 0; --i) equip.append(in.chance(80) ? Value(ids[in.below(5)]) : in.json(1));
                if (in.chance(80)) info.set("equip", in.chance(85) ? equip : in.json(1));
            }
            if (in.chance(90)) reply.set("info", info);
        }
        if (const std::optional<PlayerCard> card = playerCardFromReply(reply)) {
            const Ref<PlayerInfoLayer> layer = openPlayerCard(*card);
            ASSERT_TRUE(layer);
            ++opened;
            // Half of the cards stay, so the next one may open while an old one still stands on
            // the scene.
            if (in.chance(50)) layer->removeFromParentAndCleanup(true);
        }
        if (seed % 10 == 0) world.kit.step(1.0 / 60);
        if (::testing::Test::HasFatalFailure()) return;
    }
    // Guards against a parser that refuses everything: more than 100 of the 1500 replies must have
    // led to a card.
    EXPECT_GT(opened, 100);
    world.expectARoundTrip();
}

// The wanderer's kinds of goods (medicine, material, fragments, manuals, a worn piece), now and
// then anything.
Value randomGoodsBag(FuzzInput& in) {
    static const int known[] = {5001, 5002, 5004, 6001, 6002, 7311, 7313, 8303, 8314, 2009, 3101, 99999};
    Value bag = Value::array();
    for (int i = in.below(24); i > 0; --i) {
        if (in.chance(5)) {
            bag.append(in.json(1));
            continue;
        }
        Value entry = Value::object();
        entry.set("i", in.chance(90) ? Value(known[in.below(12)]) : in.json(0));
        // Amounts run from -2 to 37, so entries with nothing or less than nothing in them occur
        // and the grid must not rely on a positive count.
        entry.set("c", in.chance(90) ? Value(in.below(40) - 2) : in.json(0));
        bag.append(entry);
    }
    return bag;
}

Value randomEquip(FuzzInput& in) {
    Value equip = Value::object();
    for (int slot = 1; slot <= 9; ++slot) {
        if (in.chance(20)) continue;
        Value piece = Value::object();
        // The goods number follows the slot: slot 1 gets 3101 and slot 9 gets 3901. The level in
        // the next line runs from -1 to 16.
        piece.set("i", in.chance(85) ? Value(3001 + 100 * slot) : in.json(0));
        piece.set("q", in.chance(85) ? Value(in.below(18) - 1) : in.json(0));
        piece.set("y", in.below(3));
        equip.set(std::to_string(slot), in.chance(95) ? piece : in.json(1));
    }
    return equip;
}

// Keeps a list of use and sale requests that wait and answers them in any order, while the bag is
// replaced, tabs are switched and the window is reopened. Replies can therefore reach a panel
// whose item has gone or a window that was closed.
TEST(Fuzz, TheBagWindowTakesAnyReplyAndChangeWhileItsCommandsWait) {
    FuzzWorld world;
    auto change = [&world](Value members) { world.net.serverMessage(Value::object().set("playerData", members)); };
    change(Value::object().set("bag", json(R"([{"i": 5001, "c": 14}, {"i": 5004, "c": 3}, {"i": 7311, "c": 7},
        {"i": 8314, "c": 1}, {"i": 6001, "c": 25}])")).set("equip", json(R"({"1": {"i": 3101, "q": 12}, "3": {"i": 3301, "q": 5}})")));
    auto openWindow = [&world](bool sheet) {
        // EXPECT is used because the lambda returns a value and an ASSERT can only leave a
        // function that returns nothing. The callers assert on the window they get.
        EXPECT_TRUE(openScreen("PackageAttribute", 11, 400, sheet));
        world.kit.stepFor(0.5);
        return std::dynamic_pointer_cast<PackageAttribute>(world.kit.scene()->getChildByTag(400));
    };
    Ref<PackageAttribute> window = openWindow(false);
    ASSERT_TRUE(window);
    std::vector<int> waiting;  // numbers of 39 and 41 out
    int answered = 0;
    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        Ref<PackageLayer> bag = window->packageLayer;
        // Without a bag page there is no panel, and with one there may be none open, so each
        // action below checks for itself before it calls.
        Ref<GoodsInfo> panel = bag ? bag->itemPanel() : nullptr;
        const size_t sentBefore = world.net.requestCount();
        switch (in.below(10)) {
            // With five cells the index runs from -1 to 5, so one place on either side of the
            // valid range is tried.
            case 0: if (bag) bag->onGoodsInfo(in.below(static_cast<int>(bag->cells().size()) + 2) - 1); break;
            case 1: if (panel) panel->onUse(); break;
            case 2:
                if (panel) {
                    panel->onSale();
                    if (Ref<SaleLayer> sale = world.kit.findFirst<SaleLayer>(world.kit.scene())) {
                        if (in.chance(30)) {
                            sale->onMax();
                        } else if (Ref<InputLabel> input = sale->getNodeAs<InputLabel>("inputNum")) {
                            // Typed amounts lie between -3 and 26 or are any text. They are set
                            // past the keyboard, so a limit on typing alone would not keep them
                            // out.
                            input->setRealString(in.chance(60) ? std::to_string(in.below(30) - 3) : in.text());
                        }
                        sale->onSureSale();
                        // A second confirmation follows at once in three of ten cases, when the
                        // first one may already have sent its request or closed the dialog.
                        if (in.chance(30)) sale->onSureSale();
                    }
                }
                break;
            case 3:
            case 4:
                if (!waiting.empty()) {
                    const size_t at = static_cast<size_t>(in.below(static_cast<int>(waiting.size())));
                    Value reply = in.chance(80) ? Value::object() : in.json(2);
                    if (reply.isObject()) {
                        reply.set("result", in.chance(70) ? Value(0) : in.json(0));
                        if (in.chance(40)) reply.set("desp", in.text());
                        world.net.reply(waiting[at], reply);
                        ++answered;
                    }
                    // The number is dropped even when the random reply was no object and nothing
                    // was sent, so that request stays open on the road for good.
                    waiting.erase(waiting.begin() + static_cast<long>(at));
                }
                break;
            case 5: {
                Value members = Value::object();
                if (in.chance(80)) members.set("bag", in.chance(90) ? randomGoodsBag(in) : in.json(1));
                if (in.chance(40)) members.set("equip", in.chance(90) ? randomEquip(in) : in.json(1));
                change(members);
                break;
            }
            case 6: world.kit.step(in.chance(30) ? 0.2 : 1.0 / 60); break;
            case 7:
                // Seven of the nine values have a button of their own. The other two press one of
                // the window's numbered buttons, from 0 to 9.
                switch (in.below(9)) {
                    case 0: if (bag) bag->onAll(); break;
                    case 1: if (bag) bag->onChip(); break;
                    case 2: if (bag) bag->onMedicine(); break;
                    case 3: if (bag) bag->onOther(); break;
                    case 4: window->onPerson(); break;
                    case 5: window->onPackage(); break;
                    case 6: if (panel) panel->onExit(); break;
                    default: window->onBtn(in.below(10)); break;
                }
                break;
            case 8: world.kit.touch(in.below(960), in.below(640)); break;
            default:
                if (in.chance(15)) {
                    if (in.chance(50)) {
                        window->onExit();
                    } else {
                        window->removeFromParent();
                    }
                    window = openWindow(in.chance(30));
                    ASSERT_TRUE(window);
                }
                break;
        }
        if (world.net.requestCount() > sentBefore) {
            const std::vector<int> filed = world.filed();
            for (int cmd : {GoodsInfo::USE_CMD, SaleLayer::SALE_CMD}) {
                const int id = world.net.lastId(cmd);
                // The last id can belong to an older request. It is added only when it is not
                // listed yet and the road still holds it, so a request that has been answered does
                // not come back into the list.
                if (id && std::find(waiting.begin(), waiting.end(), id) == waiting.end() &&
                    std::find(filed.begin(), filed.end(), id) != filed.end()) {
                    waiting.push_back(id);
                }
            }
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(answered, 20) << "the window sent too few requests to be tried";
    // The window still works: a fresh grid of the bag as it stands, every cell loaded once.
    window->onExit();
    window = openWindow(false);
    ASSERT_TRUE(window);
    world.kit.stepFor(2.0);
    Ref<PackageLayer> bag = window->packageLayer;
    ASSERT_TRUE(bag);
    EXPECT_EQ(bag->cells().size(), static_cast<size_t>(shareVekMgr().getPlayerData().getBagSize()));
    EXPECT_EQ(bag->gridMenu()->getChildrenCount(), bag->cells().size());
    for (const Ref<GoodsCell>& cell : bag->cells()) EXPECT_TRUE(cell->isLoaded());
    world.expectARoundTrip();
}

// A dialogue line array of mostly the right shape: the three orders and others, the player's
// and other speakers, times in and out of range, texts with "%" of every kind.
Value randomLines(FuzzInput& in) {
    Value lines = Value::array();
    for (int i = in.below(5); i > 0; --i) {
        if (in.chance(15)) {
            lines.append(in.json(1));
            continue;
        }
        const int speakers[] = {100, 1, 2, 301, 6001, 0};
        // The texts try placeholders in every state: one to fill, a run of them that ends in a
        // bare percent sign, an escaped one, an empty text and a text without any.
        const char* texts[] = {"你好%s", "%d%s%", "%%s", "", "平常的话"};
        Value line = Value::object();
        line.set("order", in.chance(85) ? Value(3 + in.below(5)) : in.json(0));
        line.set("npcId", in.chance(85) ? Value(speakers[in.below(6)]) : in.json(0));
        // Delays run from -0.5 to 3.4 seconds in tenths, so a line may ask to be shown before it
        // begins.
        line.set("DelayTime", in.chance(80) ? Value(in.below(40) / 10.0 - 0.5) : in.json(0));
        line.set("dialogMsg", in.chance(85) ? Value(texts[in.below(5)]) : in.json(0));
        lines.append(line);
    }
    return lines;
}

// A "task.data" record of mostly the right shape for the quest the role holds.
Value randomTaskRecord(FuzzInput& in) {
    if (in.chance(10)) return in.json(2);
    Value record = Value::object();
    // Yields the usual number in 85 of 100 cases and any value otherwise. As most members have to
    // be right together for a quest to work, the odds of each must stay high.
    const auto number = [&in](int usual) { return in.chance(85) ? Value(usual) : in.json(0); };
    record.set("taskName", in.chance(85) ? Value("江湖路") : in.json(0));
    record.set("taskDesc", in.chance(85) ? Value(std::string(static_cast<size_t>(in.below(400)), 'a')) : in.json(1));
    record.set("tasklve", number(in.below(3)));
    record.set("genre", number(1 + in.below(2)));
    record.set("identifier", number(10010 + 10 * in.below(3)));
    record.set("jieSceneId", number(6601));
    record.set("jieNPCId", number(1 + in.below(2)));
    record.set("jiaoSceneId", number(6601));
    record.set("jiaoNPCId", number(1 + in.below(2)));
    record.set("jieTaskDialog", in.chance(90) ? randomLines(in) : in.json(1));
    record.set("jiaoTaskDialog", in.chance(90) ? randomLines(in) : in.json(1));
    record.set("jiaoTaskBeforeDialog", in.chance(85) ? Value("快去") : in.json(0));
    // The odd amounts come from the integer maker, which favours the ends of the 32-bit and 64-bit
    // ranges, so adding up rewards is tried at the limits.
    for (const char* amount : {"gold", "copper", "wu"}) record.set(amount, in.chance(85) ? Value(in.below(300)) : in.integer());
    Value goods = Value::array();
    for (int i = in.below(4); i > 0; --i) {
        goods.append(in.chance(85) ? Value::object().set("i", 6000 + in.below(3)).set("c", in.chance(80) ? Value(in.below(5)) : in.json(0))
                                   : in.json(1));
    }
    record.set("prop", in.chance(90) ? goods : in.json(1));
    return record;
}

// Changes the quest table and the role's quest while a dialogue may be standing, so a line, a
// reply or a tap can refer to a record that has since been replaced.
TEST(Fuzz, TheQuestScreensTakeAnyTaskRecordAndReplyWhileTheDialogueWaits) {
    FuzzWorld world;
    int answered = 0;
    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        PlayerData& player = shareVekMgr().getPlayerData();
        switch (in.below(9)) {
            case 0: {
                const int quest = in.chance(80) ? 1001 : 1008;
                Value table = Value::object();
                // The table is keyed by the same number that the role gets as its task two lines
                // on, so the lookup finds the random record and not an empty one.
                table.set(std::to_string(quest), randomTaskRecord(in));
                shareMap().setTable("task.data", in.chance(95) ? table : in.json(2));
                // Written straight into the player's data, without a push or a notice. The screens
                // therefore see the new quest only when they next read it, which may be in the
                // middle of a dialogue.
                player.gBase.set("task", quest);
                player.gBase.set("taskState", in.chance(85) ? Value(in.below(4)) : in.integer());
                player.gPlayer.set("sceneId", 6601);
                break;
            }
            case 1: {
                const int npcs[] = {1, 2, 100, 0, 7};
                openScreen("addQulTask", npcs[in.below(5)], in.below(100), in.text(), in.text());
                break;
            }
            case 2:
            // The middle of the 960 by 640 field: a touch there moves a standing dialogue on. It
            // takes two of the nine draws, so that dialogues get as far as sending their command.
            case 3: world.kit.touch(480, 320); break;
            case 4: {
                const int cmd = in.chance(50) ? NpcDialog::GET_CMD : NpcDialog::COMPLETE_CMD;
                if (world.net.lastId(cmd) == 0) break;
                Value reply = in.chance(80) ? Value::object() : in.json(2);
                if (reply.isObject()) {
                    reply.set("result", in.chance(60) ? Value(0) : in.json(0));
                    if (in.chance(40)) reply.set("desp", in.text());
                }
                // The reply goes out even when it is no object, unlike in the tests that keep a
                // list of answers.
                world.net.replyToLast(cmd, reply);
                ++answered;
                break;
            }
            case 5: {
                Ref<TaskLayer> tracker = getTaskUI();
                ASSERT_TRUE(tracker);
                switch (in.below(4)) {
                    case 0: tracker->updateData(); break;
                    case 1: tracker->onGo(); break;
                    case 2: tracker->onOpen(); break;
                    default: tracker->onTask(); break;
                }
                break;
            }
            case 6:
                if (Ref<TaskMainLayer> window = testkit::EngineKit::findFirst<TaskMainLayer>(world.kit.scene())) {
                    if (in.chance(50)) {
                        window->onFind();
                    } else {
                        window->onExit();
                    }
                }
                break;
            default: world.kit.stepFor(in.chance(30) ? 1.5 : 0.2, 0.1); break;
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(answered, 20) << "too few accepts and hand-ins were tried";
    // One tracker on the standing hub, and the road still carries a request.
    const Ref<MainUILayer> hub = testkit::EngineKit::findFirst<MainUILayer>(world.kit.scene());
    ASSERT_TRUE(hub);
    EXPECT_EQ(testkit::EngineKit::findAll<TaskLayer>(hub).size(), 1u);
    // The getter and the hub must agree on the tracker; one left over from an earlier build would
    // have another parent or none.
    EXPECT_EQ(getTaskUI()->getParent(), hub.get());
    world.expectARoundTrip();
}

// Puts the same extreme number into every numeric member at once, first as data, then by push and
// notice, and last as the id and result of a reply.
TEST(Fuzz, IntegersAtTheEndsOfTheirRangesReachTheHubAndTheRoadWithoutHarm) {
    FuzzWorld world;
    using I = std::numeric_limits<int>;
    using L = std::numeric_limits<long long>;
    // Some sums overflow only near the end: adding 10000 to the third value gives 2147483648, one
    // more than a 32-bit integer can hold.
    const long long ends[] = {I::min(), I::max(), I::max() - 9999, L::min(), L::max()};
    for (const long long end : ends) {
        SCOPED_TRACE(end);
        Value role = Value::object().set("lev", end).set("exp", end).set("mai", Value::array().append(end));
        Value base = Value::object().set("money", end).set("gold", end).set("energy", end).set("task", end);
        world.net.serverMessage(Value::object().set("playerData", Value::object().set("gRole", role).set("gBase", base)));
        world.net.serverMessage(Value::object().set("push", "g.base2").set("value", Value::object().set("qi", end).set("vip", end)));
        // The notices follow the data, so that whatever they make the hub redraw already reads the
        // extreme values.
        world.net.serverMessage(Value::object().set("notice", "g.role"));
        world.net.serverMessage(Value::object().set("notice", "g.base"));
        world.net.serverMessage(Value::object().set("id", end).set("result", end).set("desp", "x"));
        world.kit.stepFor(2.5);  // the hub's red-dot timer runs
    }
    world.expectARoundTrip();
}

// Checks growth and not content: 2000 messages per frame over 20 frames must neither pile up nodes
// on the scene nor fill the cache without limit.
TEST(Fuzz, FloodsOfRepliesAndPushesKeepWhatAFrameBuildsBounded) {
    FuzzWorld world;
    const size_t before = world.kit.scene()->getChildrenCount();
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        for (int k = 0; k < 2000; ++k) {
            Value message = Value::object();
            if (in.chance(50)) {
                message.set("id", in.integer()).set("result", 1).set("desp", in.text());
            } else {
                // The names come from 100000 possible ones, so nearly every push brings a new one.
                // Over the run about 20000 would be kept if the cache took them all.
                message.set("push", "g.flood" + std::to_string(in.below(100000))).set("value", in.json(2));
            }
            world.net.connection().inject(message.toCompactString());
        }
        world.kit.step(1.0 / 60);
        // One toast at most stands for every unclaimed reply of the frame.
        EXPECT_LE(world.kit.scene()->getChildrenCount(), before + 1);
        EXPECT_LE(GlobalData::getInstance().pushedCount(), kMaxUnknownPushNames);
    }
}

// A reply of any shape to a faction command: the members the pages read, each mistyped at times.
Value factionReply(FuzzInput& in) {
    Value reply = in.chance(85) ? Value::object() : in.json(2);
    if (!reply.isObject()) return reply;
    const auto text = [&]() -> Value {
        switch (in.below(4)) {
            case 0: return Value(in.bytes(40));
            case 1: return Value(std::string(static_cast<size_t>(in.below(3000)), 'x'));
            case 2: return Value("\xB0\xA1");
            default: return in.json(1);
        }
    };
    const auto number = [&]() -> Value { return in.chance(70) ? Value(in.below(12) - 1) : in.json(1); };
    if (in.chance(80)) reply.set("result", in.chance(60) ? Value(0) : number());
    if (in.chance(50)) reply.set("desp", in.chance(20) ? Value(UtilTools::UTF8ToGB2312("创建帮派需要  300 元宝!")) : text());
    for (const char* key : {"jinxiang", "baishanmen"}) {
        if (in.chance(50)) reply.set(key, number());
    }
    if (in.chance(60)) {
        Value group = in.chance(80) ? Value::object() : in.json(1);
        for (const char* key : {"groupname", "leader", "domain", "notice"}) {
            if (group.isObject() && in.chance(70)) group.set(key, text());
        }
        for (const char* key : {"members", "prestige", "level", "exploit", "myp"}) {
            if (group.isObject() && in.chance(70)) group.set(key, number());
        }
        reply.set("group", group);
    }
    if (in.chance(60)) {
        Value groups = in.chance(85) ? Value::array() : in.json(1);
        // The condition checks the kind in each round, because a random value may have taken the
        // array's place and nothing can be appended to that. Up to 29 rows are added otherwise.
        for (int i = in.below(30); i > 0 && groups.isArray(); --i) {
            Value row = in.chance(90) ? Value::object() : in.json(1);
            if (row.isObject()) {
                // Only four names, g0 to g3, are shared among the rows, so doubles are common. The
                // applied name further down is drawn from the same four and therefore often
                // matches a row.
                if (in.chance(80)) row.set("groupname", in.chance(50) ? Value("g" + std::to_string(in.below(4))) : text());
                for (const char* key : {"level", "members", "prestige"}) {
                    if (in.chance(70)) row.set(key, number());
                }
            }
            groups.append(row);
        }
        reply.set("groups", groups);
    }
    if (in.chance(40)) reply.set("myApply", in.chance(50) ? Value("g" + std::to_string(in.below(4))) : text());
    return reply;
}

// Each seed makes one page send one command and answers it at once, with tabs and prompts in
// between. The shell may close itself on the way, so it is looked up by its tag at the start of
// each seed.
TEST(Fuzz, TheFactionWindowTakesAnyReplyToItsCommands) {
    FuzzWorld world;
    shareVekMgr().getPlayerData().gBase.set("gold", 500);
    const auto shellOnScene = [&] {
        return std::dynamic_pointer_cast<FactionMainLayer>(world.kit.scene()->getChildByTag(FactionMainLayer::kRootTag));
    };
    int answered = 0;
    for (uint64_t seed = 1; seed <= kCases / 2; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        Ref<FactionMainLayer> shell = shellOnScene();
        if (!shell || in.chance(3)) {
            if (shell) shell->onExit(Args());
            // The guild is set before the window opens, as the window has to show itself both to a
            // member and to a role with an empty guild name.
            shareVekMgr().getPlayerData().gRole.set("guild", in.chance(50) ? Value("g1") : Value(""));
            ASSERT_TRUE(openScreen("FactionMainLayer", 11, FactionMainLayer::kRootTag));
            shell = shellOnScene();
            ASSERT_TRUE(shell);
        }
        const Ref<FactionFirstPaperLayer> home = shell->home();
        ASSERT_TRUE(home);
        const Ref<FactionInfo> info = home->infoPage();
        const Ref<FactionOther> list = home->otherPage();
        const int commands[] = {7, 8, 9, 12, 17, 18};
        const int cmd = commands[in.below(6)];
        switch (cmd) {
            case 7: {
                list->onCreate();
                Ref<FactionCreate> dialog;
                // Runs through all children and keeps the last match, because a dialog from an
                // earlier seed may still stand beside the new one.
                for (const Ref<Node>& child : list->getChildren()) {
                    if (auto d = std::dynamic_pointer_cast<FactionCreate>(child)) dialog = d;
                }
                ASSERT_TRUE(dialog);
                dialog->nameField()->typeText(in.chance(80) ? "青龙会" : in.bytes(10));
                dialog->onCreate();
                // The dialog closes on a touch outside it before its reply, at times.
                if (in.chance(30)) dialog->removeFromParentAndCleanup(true);
                break;
            }
            case 8: info->getFactionInfo(); break;
            case 9: list->getGroupsInfo(); break;
            case 12:
                if (list->rowCount() > 0) {
                    // Rows are numbered from 1, so with three rows this gives 1 to 3. A row
                    // without an item is passed over in the next line.
                    const int i = 1 + in.below(static_cast<int>(list->rowCount()));
                    if (const FactionOther::Row* row = list->row(i); row && row->item) list->onRowTap(Args::of(i, row->item));
                }
                // Also called when no row was chosen or the list is empty, so applying has to cope
                // with having no choice.
                list->onApply();
                break;
            case 17: info->dismiss(); break;
            default: info->quit(); break;
        }
        // Counts only the replies that found a request; an action that was refused before sending
        // adds nothing.
        answered += world.net.replyToLast(cmd, factionReply(in)) ? 1 : 0;
        // With the list emptied, a reply in the next seed can go only to a request sent in that
        // seed and not to an old one of the same command.
        world.net.clearRequests();
        if (in.chance(30)) {
            const int tabs[] = {1, 2, 3, 4};
            switch (tabs[in.below(4)]) {
                case 1: shell->onFirstPaper(); break;
                case 2: shell->onMember(); break;
                case 3: shell->onActivity(); break;
                default: shell->onEvent(); break;
            }
        }
        world.kit.step(in.chance(50) ? 0.05 : 1.0 / 60);
        // The gold prompt: OK closes the shell and asks for the recharge window, at times.
        for (int k = 0; k < 5; ++k) {
            // Answering one prompt may bring up another, so this runs again, but five times at
            // most. A prompt that is still there is left for the next seed.
            const Ref<StockDialog> top = rt().get<PopupLog>().topDialog();
            if (!top) break;
            if (in.chance(30)) {
                top->pressOk();
            } else {
                top->pressCancel();
            }
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(answered, 400);
    world.expectARoundTrip();
}

// A reply of any shape to an events or mail command: the members the screens read, each
// mistyped at times.
Value commerceMailReply(FuzzInput& in) {
    Value reply = in.chance(85) ? Value::object() : in.json(2);
    if (!reply.isObject()) return reply;
    const auto number = [&]() -> Value { return in.chance(70) ? Value(in.below(12) - 3) : in.integer(); };
    const auto text = [&]() -> Value { return in.chance(70) ? Value(in.bytes(40)) : in.json(1); };
    // Builds up to 11 elements, or in one list out of ten up to 299, with the given maker for
    // each. A random value in place of the array is returned as it is, or added to when it happens
    // to be an array.
    const auto list = [&](const std::function<Value()>& element) -> Value {
        Value array = in.chance(85) ? Value::array() : in.json(1);
        for (int i = in.below(in.chance(10) ? 300 : 12); i > 0 && array.isArray(); --i) array.append(element());
        return array;
    };
    // The names of the two members are passed in because the screens differ: event rows use "i"
    // and "c", mail attachments "id" and "count".
    const auto goods = [&](const char* id, const char* count) {
        Value entry = in.chance(90) ? Value::object() : in.json(1);
        if (entry.isObject()) entry.set(id, in.chance(60) ? Value(5001 + in.below(3)) : number()).set(count, number());
        return entry;
    };
    if (in.chance(85)) reply.set("result", in.chance(60) ? Value(0) : number());
    if (in.chance(50)) reply.set("desp", text());
    if (in.chance(40)) {
        reply.set("activitiesIsOpen", list([&] {
            Value e = Value::object();
            e.set("id", in.chance(70) ? Value(std::vector<int>{1, 2, 4, 5, 6, 302, 404, 9}[static_cast<size_t>(in.below(8))]) : number());
            e.set("state", in.chance(70) ? Value(1) : number());
            return e;
        }));
    }
    if (in.chance(40)) {
        Value msg = in.chance(90) ? Value::object() : in.json(1);
        if (msg.isObject()) {
            msg.set("activitiesId", number()).set("icon", text());
            msg.set("consumptions", list([&] {
                Value row = in.chance(90) ? Value::object() : in.json(1);
                if (!row.isObject()) return row;
                for (const char* key : {"orderId", "limitNum", "key", "count", "state"}) row.set(key, number());
                row.set("props", list([&] { return goods("i", "c"); }));
                return row;
            }));
        }
        reply.set("activitiesMsg", msg);
    }
    for (const char* key : {"state", "count", "refresh"}) {
        if (in.chance(40)) reply.set(key, number());
    }
    if (in.chance(50)) {
        reply.set("list", list([&] {
            Value mail = in.chance(90) ? Value::object() : in.json(1);
            if (!mail.isObject()) return mail;
            mail.set("id", in.chance(70) ? Value(1 + in.below(8)) : number());
            for (const char* key : {"n", "s", "d"}) mail.set(key, text());
            for (const char* key : {"type", "v", "get"}) mail.set(key, number());
            return mail;
        }));
    }
    if (in.chance(50)) {
        Value info = in.chance(90) ? Value::object() : in.json(1);
        if (info.isObject()) {
            // One mail in ten carries a single word of up to 19999 letters, which tries the layout
            // of the text without any place to break it.
            info.set("content", in.chance(10) ? Value(std::string(static_cast<size_t>(in.below(20000)), 'x')) : text());
            info.set("canDelete", number());
            Value attach = in.chance(85) ? Value::object() : in.json(1);
            if (attach.isObject()) {
                for (const char* key : {"gold", "wudou", "money", "energy", "huen", "xiulian"}) {
                    if (in.chance(50)) attach.set(key, number());
                }
                if (in.chance(70)) attach.set("props", list([&] { return goods("id", "count"); }));
            }
            info.set("attach", attach);
        }
        reply.set("info", info);
    }
    return reply;
}

// The events hub and the mail window stand side by side and get replies to their seven commands,
// while gift codes go over the scripted HTTP client. A reply made for mail can thus reach an event
// handler with members it does not expect, and the other way round.
TEST(Fuzz, TheEventsHubAndTheMailWindowTakeAnyReplyToTheirCommands) {
    FuzzWorld world;
    auto client = std::make_unique<ScriptedHttpClient>();
    ScriptedHttpClient& http = *client;
    world.kit.runtime().put<HttpClient>(std::move(client));
    // The pointer argument only names the type to look for and is not read, so callers pass a null
    // pointer of that type. Only direct children of the scene are searched.
    const auto onScene = [&]<class T>(T*) {
        std::vector<Ref<T>> out;
        for (const Ref<Node>& child : world.kit.scene()->getChildren()) {
            if (auto typed = std::dynamic_pointer_cast<T>(child)) out.push_back(typed);
        }
        return out;
    };
    int answered = 0;
    for (uint64_t seed = 1; seed <= kCases / 2; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        std::vector<Ref<KaiFuMainLayer>> hubs = onScene(static_cast<KaiFuMainLayer*>(nullptr));
        std::vector<Ref<MailMainLayer>> windows = onScene(static_cast<MailMainLayer*>(nullptr));
        if (hubs.empty() || in.chance(3)) {
            for (const Ref<KaiFuMainLayer>& hub : hubs) hub->onExit();
            ASSERT_TRUE(openScreen("KaiFuMainLayer", 11, KaiFuMainLayer::kRootTag));
            hubs = onScene(static_cast<KaiFuMainLayer*>(nullptr));
        }
        if (windows.empty() || in.chance(3)) {
            for (const Ref<MailMainLayer>& window : windows) window->onExit();
            ASSERT_TRUE(openScreen("MailMainLayer", 11, kNoTag));
            windows = onScene(static_cast<MailMainLayer*>(nullptr));
        }
        // Exactly one of each has to stand: a second one would mean that an exit had left its
        // screen on the scene.
        ASSERT_EQ(hubs.size(), 1u);
        ASSERT_EQ(windows.size(), 1u);
        Ref<KaiFuMainLayer> hub = hubs[0];
        const Ref<MailMainLayer> window = windows[0];
        const int commands[] = {100, 101, 102, 47, 48, 49, 61};
        const int cmd = commands[in.below(7)];
        const auto pickMail = [&] {
            // Mails are numbered from 1. With an empty list the range is held at one, so mail 1 is
            // asked for although there is none.
            window->selectMail(Args::of(1 + in.below(std::max<int>(1, static_cast<int>(window->mailCount())))));
        };
        // Each case does what makes its screen send the command, so that the reply below the
        // switch finds a request to answer.
        switch (cmd) {
            case 100:
                // The list of events is asked for when the hub opens, so a new request takes a new
                // hub. The old one has to leave first, or two would stand on the scene.
                hub->onExit();
                ASSERT_TRUE(openScreen("KaiFuMainLayer", 11, KaiFuMainLayer::kRootTag));
                hub = onScene(static_cast<KaiFuMainLayer*>(nullptr)).at(0);
                break;
            case 102:
                hub->clickActivity(Args::of(1 + in.below(std::max<int>(1, static_cast<int>(hub->openEvents().size())))));
                break;
            case 101: {
                // An event dialog of the shared kind over a random record, claiming one of its rows.
                const Ref<KaiFuEventDialog> dialog = makeScreen<KaiFuEventDialog>();
                Value record = commerceMailReply(in);
                if (record.isObject() && in.chance(70)) {
                    // Two good rows take the place of the random ones in most cases, because a
                    // claim needs a row it can name. Claims go to 1, 2 or 3, and the third has no
                    // row here.
                    record.set("activitiesMsg", json(R"({"activitiesId": 4, "consumptions": [{"orderId": 1, "state": 1},
                                                         {"orderId": 2, "state": 1}]})"));
                }
                dialog->init(record);
                world.kit.scene()->addChild(dialog, 11);
                dialog->claim(1 + in.below(3));
                // Half of the dialogs are off the scene before the reply to their claim arrives a
                // few lines on.
                if (in.chance(50)) dialog->removeFromParent();
                break;
            }
            case 47: window->requestListMsg(47, register_(window.get(), &MailMainLayer::getNewList)); break;
            case 48: pickMail(); break;
            case 49: pickMail(); window->onSureSale(); break;
            default: pickMail(); window->onDel(); break;
        }
        answered += world.net.replyToLast(cmd, commerceMailReply(in)) ? 1 : 0;
        world.net.clearRequests();
        // Gift codes: a random response text, or a transport failure.
        for (const Ref<KaiFuNumberInfo>& dialog : onScene(static_cast<KaiFuNumberInfo*>(nullptr))) {
            if (in.chance(50)) dialog->onSure();
        }
        for (int id : http.unanswered()) {
            if (in.chance(20)) {
                http.answerFailure(id, "down");
            } else {
                // Codes from -20 to 19 cover known and unknown answers alike; the other half is
                // bytes that need not be JSON at all.
                http.answerText(id, in.chance(50) ? "{\"code\":" + std::to_string(in.below(40) - 20) + "}" : in.bytes(80));
            }
        }
        if (in.chance(20)) {
            for (const Ref<KaiFuEventDialog>& dialog : onScene(static_cast<KaiFuEventDialog*>(nullptr))) {
                dialog->removeFromParent();
            }
        }
        world.kit.step(in.chance(50) ? 0.05 : 1.0 / 60);
        if (::testing::Test::HasFatalFailure()) return;
        // The random lists reach 299 entries, so both limits are put to the test and not merely
        // stated.
        EXPECT_LE(window->mailCount(), mail::kMaxMails);
        EXPECT_LE(hub->openEvents().size(), kaifu::kMaxOpenEvents);
    }
    EXPECT_GT(answered, 300);
    world.expectARoundTrip();
}

// The event dialogs' own record members, of good and odd types, laid over a random 102 reply.
Value eventDialogReply(FuzzInput& in, int id) {
    Value reply = commerceMailReply(in);
    // A reply without a usable message gets three good rows in six of ten cases; otherwise most
    // dialogs would open empty and have nothing to claim.
    if (reply.isObject() && !reply["activitiesMsg"].isObject() && in.chance(60)) {
        reply.set("activitiesMsg", json(R"({"consumptions": [{"orderId": 1, "state": 1, "count": 1, "limitNum": 3},
                                                              {"orderId": 2, "state": 1}, {"orderId": 3, "state": 0}]})"));
    }
    if (!reply.isObject() || !reply["activitiesMsg"].isObject() || in.chance(10)) return reply;
    // Works on a copy, as the value read from the reply is only a view of it. The copy is put back
    // at the end, after all members have been laid on it.
    Value msg = Value(reply["activitiesMsg"]);
    if (in.chance(70)) msg.set("activitiesId", id);
    const auto any = [&](Value good) { return in.chance(70) ? good : in.json(1); };
    if (in.chance(60)) msg.set("clean", any(Value(in.below(3))));
    // Multiples run from 0 to 4.875 in steps of an eighth, so the dialog has to show fractions and
    // a zero as well as whole numbers.
    if (in.chance(60)) msg.set("multiple", any(Value(in.below(40) / 8.0)));
    for (const char* key : {"dayCondition", "weekCondition", "everyCondition"}) {
        if (!in.chance(70)) continue;
        Value rows = in.chance(85) ? Value::array() : in.json(1);
        for (int i = in.below(in.chance(10) ? 200 : 8); i > 0 && rows.isArray(); --i) {
            Value row = in.chance(90) ? Value::object() : in.json(1);
            if (row.isObject()) {
                for (const char* member : {"minRanking", "maxRanking", "orderId"}) row.set(member, any(Value(in.below(12))));
                row.set("props", any(json(R"([{"i": 5001, "c": 2}, {"i": 7001, "c": 1}])")));
            }
            rows.append(row);
        }
        msg.set(key, rows);
    }
    reply.set("activitiesMsg", msg);
    return reply;
}

// The claim buttons of a dialog's rows, whichever family it is.
std::vector<Ref<Node>> rowButtons(const Ref<KaiFuEventDialog>& dialog) {
    // Tries both families in turn, and a dialog of neither kind gives an empty list. The equipment
    // cell has three buttons of its own, numbered from 1, which are added to those of the rows.
    std::vector<Ref<Node>> out;
    if (auto info = std::dynamic_pointer_cast<KaiFuInfoDialog>(dialog)) {
        for (const auto& cell : info->rowCells()) out.push_back(cell->button());
        if (info->equipCell()) {
            for (int k = 1; k <= 3; ++k) out.push_back(info->equipCell()->button(k));
        }
    }
    if (auto ops = std::dynamic_pointer_cast<OpsRewardLayer>(dialog)) {
        for (const auto& cell : ops->giftList()) out.push_back(cell->button());
    }
    return out;
}

// Opens a dialog of a random kind in each seed, presses its claims and answers them after the
// dialog may have been taken off or let go. The first-recharge window runs in between, in three of
// ten seeds.
TEST(Fuzz, EveryEventDialogAndTheFirstRechargeWindowTakeAnyReplyToTheirCommands) {
    FuzzWorld world;
    const int ids[] = {2, 3, 4, 6, 302, 303, 306, 401, 402, 404};
    // Stands in for the hub, whose references would keep the dialogs alive. A dialog that drops
    // out of here and off the scene is freed, and a reply to its claim then has nobody to reach.
    std::vector<Ref<KaiFuEventDialog>> held;
    int claimsAnswered = 0;
    for (uint64_t seed = 1; seed <= kCases / 2; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        const int id = ids[in.below(static_cast<int>(std::size(ids)))];
        // A random 102 reply builds the dialog; the hub would hold it.
        const Ref<KaiFuEventDialog> dialog = makeKaiFuDialog(id);
        ASSERT_TRUE(dialog) << id;
        dialog->init(eventDialogReply(in, id));
        world.kit.scene()->addChild(dialog, 11);
        held.push_back(dialog);
        // Only the four latest are held, so the oldest loses this reference even when it still
        // stands on the scene.
        if (held.size() > 4) held.erase(held.begin());
        world.kit.step(in.chance(50) ? 0.3 : 1.0 / 60);
        if (auto contest = std::dynamic_pointer_cast<WudouGiftLayer>(dialog)) {
            for (int i = in.below(4); i > 0; --i) in.chance(50) ? contest->onWeek() : contest->onDay();
        }
        // Random 101 replies reach the claims of the rows pressed, some after the dialog is gone.
        const std::vector<Ref<Node>> buttons = rowButtons(dialog);
        for (int i = in.below(3); i > 0 && !buttons.empty(); --i) {
            activateControl(*buttons[static_cast<size_t>(in.below(static_cast<int>(buttons.size())))]);
        }
        // Claims 0 to 4 without regard to the rows, so numbers without a row are tried besides the
        // real buttons.
        if (in.chance(50)) dialog->claim(in.below(5));
        if (in.chance(20)) dialog->removeFromParent();
        if (in.chance(10)) held.clear();
        for (const Value& request : world.net.requests()) {
            // All claims of the seed are answered, not just the last, since several buttons may
            // have been pressed. Requests of other kinds are dropped by the clearing below.
            if (request["cmd"].asInt() != 101) continue;
            world.net.reply(request["id"].asInt(), commerceMailReply(in));
            ++claimsAnswered;
        }
        world.net.clearRequests();

        // The first-recharge window over random pushed states, catalogue and claim reply.
        if (in.chance(30)) {
            Value states = in.chance(80) ? Value::array() : in.json(1);
            for (int i = in.below(5); i > 0 && states.isArray(); --i) states.append(in.chance(80) ? Value(in.below(4)) : in.json(1));
            // Pushed before the window opens, because the states may decide whether it opens at
            // all and which tier it shows.
            world.net.push("g.firstChargeState", states);
            if (openScreen("FirstRechargeWin", 11, kNoTag)) {
                if (auto window = testkit::EngineKit::findFirst<FirstRechargeWin>(world.kit.scene())) {
                    world.net.replyToLast(ChongData::CATALOGUE_CMD, in.chance(50) ? json(R"({"result": 0, "active": {"shou":
                        [[{"i": 5001, "c": 1}], [{"i": 7001, "c": 2}, {"i": 5002, "c": 1}]]}})") : in.json(2));
                    const int tier = in.below(4);
                    if (tier == 1) window->onFirst();
                    if (tier == 2) window->onSecond();
                    if (tier == 3) window->onThird();
                    window->onSure();
                    // When no claim went out there is nothing to answer, and the window is left by
                    // its exit instead.
                    if (!world.net.replyToLast(101, commerceMailReply(in))) window->onExit();
                }
            }
            // Several windows can have gathered here, among them recharge windows opened on the
            // way. All are removed, so that the lookup of the next seed finds its own.
            for (const auto& window : testkit::EngineKit::findAll<FirstRechargeWin>(world.kit.scene())) window->onExit();
            for (const auto& recharge : testkit::EngineKit::findAll<ChongWindow>(world.kit.scene())) recharge->removeFromParent();
            world.net.clearRequests();
        }
        world.kit.step(1.0 / 60);
        if (::testing::Test::HasFatalFailure()) return;
        // Reads the dialogs that are still held, on the scene or off it. Random rows number up to
        // 299, so the limit has to be kept when the record is read.
        for (const Ref<KaiFuEventDialog>& shown : held) {
            EXPECT_LE(shown->record().rows.size(), kaifu::kMaxRows);
        }
    }
    EXPECT_GT(claimsAnswered, 100);
    world.expectARoundTrip();
}

// A top-up or shop reply: the members its handler reads, of good and odd types, or anything.
Value topUpReply(FuzzInput& in) {
    if (in.chance(10)) return in.json(2);
    Value reply = Value::object();
    reply.set("result", in.chance(70) ? Value(0) : in.json(0));
    for (const char* member : {"maxNum", "num", "gold", "money", "baoji"}) {
        // All five amounts run from -3 to 26 and may be missing, so a handler must not take it
        // that a good result brings them along.
        if (in.chance(80)) reply.set(member, in.chance(80) ? Value(in.below(30) - 3) : in.json(0));
    }
    if (in.chance(50)) reply.set("desp", in.chance(70) ? Value("\xd4\xaa\xb1\xa6") : in.json(0));
    return reply;
}

// Up to three windows stand at once, and their requests wait together. A reply or a prompt of one
// can thus arrive while another is in use or has closed.
TEST(Fuzz, TheTopUpsAndTheShopTakeAnyReplyWhileTheirCommandsWait) {
    FuzzWorld world;
    // Typed amounts include an empty text, words, a fraction, a negative number and one too large
    // for 32 bits; the shop's panel has to turn each into a quantity or refuse it.
    const char* amounts[] = {"1", "0", "2.5", "abc", "99999999999", "500", "", "-1", "7"};
    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        const Ref<Scene> scene = world.kit.scene();
        Ref<BuyEnergyLayer> purchase = testkit::EngineKit::findFirst<BuyEnergyLayer>(scene);
        Ref<ZhaoCaiJinBaoLayer> bowl = testkit::EngineKit::findFirst<ZhaoCaiJinBaoLayer>(scene);
        Ref<ShopWindow> shop = testkit::EngineKit::findFirst<ShopWindow>(scene);
        switch (in.below(9)) {
            case 0:
                if (!purchase) openScreen("BuyEnergyLayer", 11, kNoTag, in.below(3), scene);
                if (!bowl) openScreen("ZhaoCaiJinBaoLayer", 11, kNoTag);
                if (!shop) openScreen("ShopWindow", 11, kNoTag, in.chance(50) ? "tools" : "medicine", in.chance(20), in.chance(30) ? 6002 : 0);
                break;
            case 1:
                if (purchase) world.kit.press(*purchase, in.chance(85) ? "onSure" : "onCancel");
                break;
            case 2:
                if (bowl) world.kit.press(*bowl, in.chance(85) ? "onLookVip" : "onCancel");
                break;
            case 3:
                // Each of the four commands has its own chance of one half, so several replies can
                // arrive in the same turn, with no frame between them.
                for (int cmd : {394, 110, 111, 40}) {
                    if (in.chance(50) && world.net.lastId(cmd) != 0) world.net.replyToLast(cmd, topUpReply(in));
                }
                break;
            case 4:
                // Counts from one of two bases, with offsets from -2 to 9, so the tags reach below
                // the first item of either group.
                if (shop) shop->onTouch((in.chance(50) ? ShopWindow::TOOLS_BASE : ShopWindow::MEDICINE_BASE) + in.below(12) - 2);
                break;
            case 5:
                if (shop && shop->buyPanel()) {
                    shop->buyPanel()->amountInput()->setRealString(amounts[in.below(9)]);
                    world.kit.press(*shop->buyPanel(), in.chance(70) ? "onSureBuy" : "onMax");
                }
                break;
            case 6:
                if (shop) {
                    const char* buttons[] = {"onTools", "onMedicine", "onVip", "onExit"};
                    world.kit.press(*shop, buttons[in.below(in.chance(90) ? 3 : 4)]);
                }
                break;
            case 7:
                if (world.kit.topDialog()) world.kit.answerDialog(in.chance(50));
                break;
            default: world.kit.stepFor(in.chance(30) ? 0.6 : 0.05, 1.0 / 60); break;
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
    while (world.kit.topDialog()) world.kit.answerDialog(false);
    world.expectARoundTrip();
}

// Runs real sockets on the local machine instead of the scripted connection. The received texts
// also go through the session, so its handling is tried with data that has crossed the wire.
TEST(Fuzz, RandomFramesOverALoopbackConnectionArriveWhole) {
    Runtime runtime;
    // Written by the server's open handler and read by the loop below. It is atomic because that
    // handler may run on another thread.
    std::atomic<int> session{0};
    LoopbackWebSocketHandlers handlers;
    handlers.onOpen = [&](int id, const std::string&) { session = id; };
    LoopbackWebSocketServer server(std::move(handlers));
    ASSERT_TRUE(server.start());

    WebSocketConnection connection;
    std::vector<std::string> received;
    connection.setOnMessage([&](std::string text) {
        // The session gets the text first; the next line moves it away, so the order of the two
        // must stay.
        rt().get<GameSession>().onMessage(text);
        received.push_back(std::move(text));
    });
    ASSERT_TRUE(connection.open(server.url()));
    // Messages are delivered only while the connection is polled, so waiting has to poll. After
    // ten seconds it gives up, and the condition is asked once more at the end, so one met by the
    // last poll still counts.
    const auto pollUntil = [&](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            connection.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    // Both ends have to be ready: the client may report an open connection before the server has
    // stored the session number that sending needs.
    ASSERT_TRUE(pollUntil([&] { return connection.isOpen() && session != 0; }));

    std::vector<std::string> sent;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        FuzzInput in(seed);
        // Payloads above 125 bytes need WebSocket's longer length field, so both short and long
        // headers occur. One byte frame in ten may be up to 65536 bytes long.
        std::string frame = in.chance(70) ? in.serverText({}) : in.bytes(in.chance(10) ? 65536 : 512);
        // The copy is kept before the frame is moved into the send; it is what the received list
        // is compared with.
        sent.push_back(frame);
        ASSERT_TRUE(server.send(session, std::move(frame)));
    }
    ASSERT_TRUE(pollUntil([&] { return received.size() == sent.size(); }));
    EXPECT_EQ(received, sent);  // in order, byte for byte, text and binary frames alike
    EXPECT_TRUE(connection.isOpen());
    // The client closes first, while the server still runs, so the close can be handled by both
    // ends.
    connection.close();
    server.stop();
}


// A contest reply of mostly the right shape; tops of thousands of rows now and then.
Value contestReply(FuzzInput& in, int cmd) {
    Value reply = in.chance(85) ? Value::object() : in.json(2);
    if (!reply.isObject()) return reply;
    if (in.chance(70)) reply.set("result", in.chance(70) ? Value(0) : in.json(0));
    if (in.chance(30)) reply.set("desp", in.text());
    if (cmd == WudouLayer::INFO_ID) {
        // The largest rate, 1e308, is close to the limit of a double: multiplied by 10 it becomes
        // infinite, which no integer conversion can take.
        const double rates[] = {0, 1, 1.05, 2, -3, 1e308, 7.25};
        if (in.chance(80)) reply.set("rate", in.chance(80) ? Value(rates[in.below(7)]) : in.json(0));
        if (in.chance(80)) reply.set("openDesc", in.chance(80) ? Value(in.text()) : in.json(0));
    } else if (cmd == WudouLayer::ENTER_ID) {
        if (in.chance(85)) reply.set("searchTime", in.chance(60) ? Value(in.below(4) - 1) : in.chance(50) ? in.integer() : in.json(0));
    } else if (cmd == command_wudou_weekTop || cmd == command_wudou_dayTop) {
        Value list = Value::array();
        const int n = in.chance(3) ? 2000 + in.below(1000) : in.below(8);
        for (int i = 0; i < n; ++i) {
            Value row = Value::object();
            // Only the first twenty rows get random members. Those behind are empty objects, so a
            // list of up to 2999 rows stays cheap and still tests the length.
            if (i < 20) {
                for (const char* key : {"lev", "head", "wins", "score", "dailyScore"}) {
                    if (in.chance(80)) row.set(key, in.chance(80) ? in.integer() : in.json(0));
                }
                if (in.chance(80)) row.set("player", in.chance(80) ? Value(in.text()) : in.json(0));
            }
            list.append(i < 20 && in.chance(5) ? in.json(1) : row);
        }
        if (in.chance(85)) reply.set("list", in.chance(90) ? list : in.json(1));
        for (const char* key : {"myRank", "myScore"}) {
            if (in.chance(80)) reply.set(key, in.integer());
        }
    }
    return reply;
}

// A reward table of mostly the right shape for schools 1 and 2.
Value rewardTable(FuzzInput& in) {
    Value table = in.chance(90) ? Value::object() : in.json(2);
    if (!table.isObject()) return table;
    for (const char* school : {"1", "2"}) {
        if (!in.chance(80)) continue;
        Value bands = Value::array();
        // One school in twenty gets 1000 to 1499 bands, the others up to eight, so the reward
        // window has to limit or stage what it builds.
        const int n = in.chance(5) ? 1000 + in.below(500) : in.below(9);
        for (int i = 0; i < n; ++i) {
            Value band = Value::object();
            if (in.chance(80)) band.set("rank", in.chance(80) ? Value(in.text()) : in.json(0));
            for (const char* key : {"money", "wudou"}) {
                if (in.chance(80)) band.set(key, in.chance(80) ? in.integer() : in.json(0));
            }
            Value props = Value::array();
            const int goods = in.chance(3) ? 100 : in.below(4);
            const int ids[] = {5001, 7301, 987654, 0, -3};
            for (int g = 0; g < goods; ++g) props.append(Value::object().set("prop", ids[in.below(5)]).set("count", in.integer()));
            if (in.chance(80)) band.set("props", in.chance(85) ? props : in.json(1));
            bands.append(i < 10 && in.chance(5) ? in.json(1) : band);
        }
        table.set(school, in.chance(90) ? bands : in.json(1));
    }
    return table;
}

// Covers the contest screen, its search, its tops and its rewards. Replies, the opponent's data
// and the start notice come in any order, and the last checks make sure that nothing stays half
// started whichever way the screen was left.
TEST(Fuzz, TheContestTakesAnyReplyNoticeAndOpponentAndItsWindowsAnyTopsAndRewards) {
    FuzzWorld world;
    shareVekMgr().getPlayerData().gBase.set("money", 1000000).set("gold", 100000);
    auto openContest = [&world](FuzzInput& in) {
        Value base2 = Value::object().set("zhiye", in.below(4)).set("wudou", in.chance(80) ? in.integer() : in.json(0));
        world.net.push("g.base2", base2);
        if (in.chance(50)) {
            Value ids = Value::array();
            // Each of the five places is filled with a chance of four in ten. All five stay empty
            // in about 8 of 100 lineups, 0.6 to the fifth power, so the contest is also tried
            // without any art.
            for (int i = 0; i < 5; ++i) ids.append(in.chance(40) ? 311 : 0);
            world.net.push("g.kf", Value::object().set("7", ids));
        }
        // Set before the screen opens. In the other seven of ten openings the table of an earlier
        // seed stays in use.
        if (in.chance(30)) shareMap().setTable(WudouAwardListLayer::kTable, rewardTable(in));
        openScreen("WudouLayer", 15, kNoTag);
        return testkit::EngineKit::findFirst<WudouLayer>(world.kit.scene());
    };
    FuzzInput first(0);
    Ref<WudouLayer> contest = openContest(first);
    ASSERT_TRUE(contest);
    const int commands[] = {WudouLayer::INFO_ID, WudouLayer::ENTER_ID, WudouLayer::CANCEL_ID, command_wudou_weekTop,
                            command_wudou_dayTop};
    WaitingAnswers answers;
    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        switch (in.below(8)) {
            case 0:
            case 1: {
                const int cmd = commands[in.below(5)];
                answers.answer(world, cmd, [&] { return contestReply(in, cmd); });
                break;
            }
            case 2: {
                const char* taps[] = {"onLeft", "onRight", "onPaihangB", "onReward", "onHelp", "onZhaoshiTZ", "onDuihuan"};
                world.kit.press(*contest, taps[in.below(7)]);
                break;
            }
            case 3:
                // The opponent and the match notice, in any order and shape.
                if (in.chance(60)) world.net.serverMessage(Value::object().set("enemyInfo", in.chance(70) ? Value::object().set("player", in.text()).set("zhiye", in.integer()).set("lev", in.integer()).set("head", in.integer()) : in.json(2)));
                // Drawn apart from the opponent above: in 28 of 100 such turns, 0.4 times 0.7, the
                // notice comes without new opponent data, so the start has to cope with none or
                // with old data.
                if (in.chance(70)) world.net.notice("g.wdBegin");
                break;
            case 4: {
                auto tops = testkit::EngineKit::findFirst<WudouTopList>(contest);
                auto search = testkit::EngineKit::findFirst<WudouSearchLayer>(contest);
                auto rewards = testkit::EngineKit::findFirst<WudouAwardListLayer>(contest);
                // The windows are tried in a fixed order, each with its own chance. When one is
                // passed over, the next that stands gets its turn, and a stock dialog comes last.
                if (tops && in.chance(70)) {
                    const int tab = in.below(3);
                    if (tab == 0) tops->onWeek();
                    if (tab == 1) tops->onDay();
                    if (tab == 2) tops->onExit();
                } else if (search && in.chance(60)) {
                    search->onExit();
                } else if (rewards && in.chance(50)) {
                    rewards->onExit();
                } else if (!world.kit.openDialogs().empty()) {
                    world.kit.answerDialog(in.chance(50));
                }
                break;
            }
            case 5:
                if (in.chance(40)) world.kit.touch(in.below(960), in.below(640));
                world.kit.step(in.chance(30) ? 0.5 : in.chance(50) ? 0.01 : 1.0 / 60);
                break;
            case 6:
                if (in.chance(50) && !world.kit.openDialogs().empty()) world.kit.answerDialog(in.chance(50));
                break;
            default:
                // Also opens a new screen when the contest was left by one of its own buttons; its
                // exit is called only while it still has a parent.
                if (in.chance(10) || !contest->getParent()) {
                    if (contest->getParent()) contest->onExit();
                    world.clearScreens();
                    contest = openContest(in);
                    ASSERT_TRUE(contest);
                }
                break;
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
    // The cancel command is among the random replies but is not asked for here, so a run in which
    // it got no answer still passes.
    for (const int cmd : {WudouLayer::INFO_ID, WudouLayer::ENTER_ID, command_wudou_weekTop, command_wudou_dayTop}) {
        EXPECT_GT(answers.answered[cmd], 0) << cmd << ": no reply tried";
    }
    // Whatever road the screen left by, no fight stays held.
    world.clearScreens();
    // One frame runs after the clearing, so that work put off to the next frame is done before the
    // held fight is checked.
    world.kit.step(1.0 / 60);
    EXPECT_FALSE(rt().get<GameDataSingle>().getIsDelayFight());
    world.expectARoundTrip();
}

}  // namespace
}  // namespace vek
