/*
 * Checks how the request road numbers outgoing commands, files reply handlers, shows waiting
 * overlays and hands a fight to a local simulation. The fixture sets up a runtime, an engine and a
 * test connection, and registers a maker that supplies ScriptedSim objects. Tests send through the
 * direct entry sendMsgFromQulToQul or the host entry of shareVekMgr(), then feed replies in by
 * number; both entries share one count, and the first request of a test takes number 2. A fight
 * start makes the simulation, a good start reply lets it take over, and from then on in-fight
 * commands wait in its queue for tickSimFight.
 */
#include "core/RequestRoad.h"

#include <deque>
#include <limits>

#include <gtest/gtest.h>

#include "core/Pack.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Scene.h"
#include "host/ui/Toast1.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::json;

// Records every reply it is handed.
struct Handler : Object {
    // Kept in order of arrival, so the size shows a lost or doubled delivery and the index shows
    // the order of answers.
    std::vector<Value> replies;
    // The reply sits at position 2 of the arguments; the other positions are ignored here.
    void onReply(const Args& args) { replies.push_back(Value(args.value(2))); }
    Callback callback() { return register_(this, &Handler::onReply); }
};

// A simulation that follows the road's contract: on a good start reply it takes over, forwards
// the reply to the caller and queues "kf" then "ric"; a failed start ends it. It answers one
// queued in-fight command per tick, echoing the command number.
class ScriptedSim : public SimFight {
public:
    // The start command as the road hands it over, with "id" and "cid" already stamped; a test
    // compares both with what was sent.
    Value serverCommand;
    // Holds good and failed replies alike, because each is noted before the result is looked at. A
    // size of 0 therefore means that the road never offered the simulation a reply.
    std::vector<Value> startReplies;
    // First in, first out: toSimFightCmd adds at the back and a tick answers from the front.
    std::deque<Value> queued;
    // Set by the first good start reply and never cleared, so one object serves one fight. While
    // it is false the road still sends in-fight commands to the server.
    bool taken = false;

    void setServerCommand(const Value& command) override { serverCommand = command; }
    void onFightSim(const Args& args) override {
        const Value reply(args.value(2));
        startReplies.push_back(reply);
        RequestRoad& road = rt().get<RequestRoad>();
        // The fallback of -1 makes a reply without a result count as a failed start.
        if (reply["result"].asInt(-1) != 0) {
            // Ending comes before forwarding, so s_simFight() is already null when the caller
            // hears of the failure and may start another fight.
            road.endSimFight(this);
            road.forwardStartReply(reply);
            return;
        }
        // A second good reply is recorded above but neither forwarded nor queued again; otherwise
        // the fight would get its "kf" and "ric" twice.
        if (taken) return;
        taken = true;
        road.forwardStartReply(reply);
        // The order matters: the reader pops these values in the order they were added, "kf" first
        // and "ric" second.
        shareVekMgr().addFightValue(Value(reply["kf"]));
        shareVekMgr().addFightValue(Value(reply["ric"]));
    }
    bool takenOver() const override { return taken; }
    void toSimFightCmd(const Value& command) override { queued.push_back(command); }
    void onSimFightTick(double) override {
        if (queued.empty()) return;
        // Taken as a value of its own, since pop_front destroys the element that front() refers
        // to.
        const Value command = queued.front();
        queued.pop_front();
        // "answered" exists for the tests alone: it carries the command number back, so they can
        // tell which of several queued commands a reply belongs to.
        Value reply = Value::object().set("result", 0).set("answered", command["cmd"].asInt());
        reply.set("id", command["id"].asInt());
        // The number given here selects the filed handler, so it has to be the one the road
        // stamped on the command.
        rt().get<RequestRoad>().deliverLocalReply(command["id"].asInt(), reply);
    }
};

class RequestRoadTest : public ::testing::Test {
protected:
    RequestRoadTest() {
        // Runs after the members are built, so a runtime already exists to register with. The
        // maker captures the fixture and is called for each fight start, adding one entry to
        // made_.
        registerSimFightMaker([this] {
            auto sim = std::make_shared<ScriptedSim>();
            made_.push_back(sim);
            return sim;
        });
    }

    RequestRoad& road() { return rt().get<RequestRoad>(); }
    // Null when no simulation is current, which lets a test assert on the pointer before using it.
    ScriptedSim* current() { return dynamic_cast<ScriptedSim*>(s_simFight().get()); }
    // A failed reply carries "kf" and "ric" as well, so a test can prove that it is the result,
    // not their absence, that keeps them from being queued.
    Value startReply(int result) {
        return json(R"({"result": )" + std::to_string(result) + R"(, "desp": "", "kf": {"s": 10}, "ric": {"s": 2}})");
    }
    // Starts a dungeon fight and delivers a good start reply; the fight has been taken over.
    Ref<Handler> startFight() {
        auto caller = std::make_shared<Handler>();
        // As the first request of a test this takes number 2, so the next command gets 3. The two
        // fight values queued by the good reply are left unread.
        sendMsgFromQulToQul(json(R"({"cmd": 381, "fid": 10010, "strong": 0})"), caller->callback());
        net_.replyToLast(command_enterFuben, startReply(0));
        return caller;
    }

    // Declared first because engine_ is built from it; members are destroyed in reverse order, so
    // the runtime also outlives the kits.
    Runtime runtime_;
    testkit::EngineKit engine_{runtime_};
    testkit::NetKit net_;
    // Shares ownership of every simulation made. The plain pointers from current() thus stay valid
    // after the road has replaced or ended a simulation.
    std::vector<Ref<ScriptedSim>> made_;
};

// Finds a request's overlay by the base plus its number, and gives null when there is none.
Ref<Node> overlay(testkit::EngineKit& engine, int id) {
    return engine.scene()->getChildByTag(RequestRoad::kOverlayTagBase + id);
}

TEST_F(RequestRoadTest, NumbersFromTwoAcrossBothEntriesAndStampsTheEnvelope) {
    // This is the last number issued, not the next one: it starts at 1, so the three requests
    // below get 2, 3 and 4.
    EXPECT_EQ(road().Net_CommandId(), 1);
    sendMsgFromQulToQul(json(R"({"cmd": 47})"));
    shareVekMgr().sendMsgFromQul(json(R"({"cmd": 48, "mid": 5})"));
    sendMsgFromQulToQul(json(R"({"cmd": 49})"), {}, false);

    const std::vector<Value> sent = net_.requests();
    ASSERT_EQ(sent.size(), 3u);
    for (size_t k = 0; k < sent.size(); ++k) {
        EXPECT_EQ(sent[k]["id"].asInt(), static_cast<int>(k) + 2);
        EXPECT_EQ(sent[k]["cid"].asInt(), comm_command);
    }
    EXPECT_EQ(sent[1]["mid"].asInt(), 5);
    // The indented JSON text goes out.
    EXPECT_NE(net_.connection().sent()[0].find('\n'), std::string::npos);
}

TEST_F(RequestRoadTest, NumberingGoesOnAfterAReturnToLogin) {
    sendMsgFromQulToQul(json(R"({"cmd": 47})"));
    shareVekMgr().onCloseSocket();
    shareVekMgr().clearPlayerData();
    testkit::NetKit again;  // a new connection, as after the next login
    sendMsgFromQulToQul(json(R"({"cmd": 47})"));
    // The first request took 2, so 3 shows that neither closing the socket nor clearing the player
    // data restarts the count.
    EXPECT_EQ(again.lastId(47), 3);
}

TEST_F(RequestRoadTest, TheLogNamesCommandAndNumberButNotTheBody) {
    sendMsgFromQulToQul(json(R"({"cmd": 80, "c": "private words", "pwd": "hunter2"})"));
    const Log& log = rt().get<Log>();
    // The command and its number are enough to follow a request in the log, while chat text and
    // passwords must stay out of it.
    EXPECT_TRUE(log.contains("cmd 80 id 2"));
    EXPECT_FALSE(log.contains("private words"));
    EXPECT_FALSE(log.contains("hunter2"));
}

TEST_F(RequestRoadTest, AReplyReachesItsHandlerOnceAndTheEntryGoes) {
    auto first = std::make_shared<Handler>();
    auto second = std::make_shared<Handler>();
    sendMsgFromQulToQul(json(R"({"cmd": 47})"), first->callback());
    shareVekMgr().sendMsgFromQul(json(R"({"cmd": 48})"), second->callback());
    // Both entries file into the same map, keyed by the number as decimal text: "2" for the first
    // request and "3" for the second.
    EXPECT_EQ(road().m_CallFuns().size(), 2u);

    // Number 3 is answered while 2 still waits, so a road that matched replies by order of arrival
    // would call the wrong handler.
    net_.reply(3, json(R"({"result": 1, "desp": "x"})"));
    net_.reply(3, json(R"({"result": 0})"));  // a duplicate finds no handler
    EXPECT_TRUE(first->replies.empty());
    ASSERT_EQ(second->replies.size(), 1u);
    EXPECT_EQ(second->replies[0]["result"].asInt(), 1);  // failures go to the handler too
    EXPECT_EQ(road().m_CallFuns().count("2"), 1u);
    EXPECT_EQ(road().m_CallFuns().count("3"), 0u);
}

TEST_F(RequestRoadTest, AFailedSendKeepsTheHandlerFiled) {
    shareVekMgr().onCloseSocket();
    auto handler = std::make_shared<Handler>();
    // The request uses up number 2 although nothing can go out, and its handler stays under that
    // number instead of being called or dropped.
    sendMsgFromQulToQul(json(R"({"cmd": 47})"), handler->callback());
    EXPECT_TRUE(rt().get<Log>().contains("cmd 47 id 2 not sent"));
    EXPECT_EQ(road().m_CallFuns().count("2"), 1u);
}

TEST_F(RequestRoadTest, AFightStartIsSentAndItsReplyGoesToTheSimulationFirst) {
    // The good start takes number 2 and leaves its simulation running; the failed one takes 3,
    // replaces that simulation and then ends its own.
    for (int result : {0, 1}) {
        auto caller = std::make_shared<Handler>();
        size_t seenBySimFirst = 0;  // start replies the simulation had when the caller heard
        const Callback record = caller->callback();
        const Callback handler([&](const Args& args) {
            // Read at the moment the caller is called: 1 if the simulation already had the reply,
            // 0 if the caller was told first. made_.back() is the simulation of this round, and it
            // is still held there after a failed start has ended it.
            seenBySimFirst = made_.back()->startReplies.size();
            record.invoke(args);
        });
        sendMsgFromQulToQul(json(R"({"cmd": 381, "fid": 10010, "strong": 0})"), handler);
        ScriptedSim* sim = current();
        ASSERT_NE(sim, nullptr);
        const int id = net_.lastId(command_enterFuben);
        EXPECT_EQ(sim->serverCommand["id"].asInt(), id);
        EXPECT_EQ(sim->serverCommand["cid"].asInt(), comm_command);
        // Handlers of fight starts wait in m_CallFuns0, apart from the ordinary ones in
        // m_CallFuns, because their replies pass through the simulation. Forwarding the reply
        // removes the entry.
        EXPECT_EQ(road().m_CallFuns0().count(std::to_string(id)), 1u);

        net_.replyToLast(command_enterFuben, startReply(result));
        ASSERT_EQ(sim->startReplies.size(), 1u) << result;
        ASSERT_EQ(caller->replies.size(), 1u) << result;
        EXPECT_EQ(seenBySimFirst, 1u) << result;
        EXPECT_EQ(caller->replies[0]["result"].asInt(), result);
        EXPECT_TRUE(road().m_CallFuns0().empty());
        // Result 0 must leave a simulation in place and result 1 must leave none, so one
        // comparison covers both rounds.
        EXPECT_EQ(s_simFight() != nullptr, result == 0) << result;
    }
    // Only the good start queued its set-up and roles records.
    EXPECT_EQ(shareVekMgr().popFightValue()["s"].asInt(), 10);
    EXPECT_EQ(shareVekMgr().popFightValue()["s"].asInt(), 2);
    EXPECT_TRUE(shareVekMgr().isEmptyFightValue());
}

TEST_F(RequestRoadTest, EveryFightStartingCommandMakesASimulation) {
    for (int cmd : {command_enterFuben, command_attackFubenNpc, command_qieCuo}) {
        // Holding a reference keeps the previous simulation alive, so the new one cannot get the
        // same address and the comparison below means something. No reply is given in this loop,
        // so a start alone is enough to replace a simulation.
        const Ref<SimFight> before = s_simFight();
        shareVekMgr().sendMsgFromQul(json(R"({"cmd": )" + std::to_string(cmd) + "}"));
        EXPECT_NE(s_simFight(), nullptr) << cmd;
        EXPECT_NE(s_simFight(), before) << cmd;
        EXPECT_EQ(net_.lastRequest(cmd)["cmd"].asInt(), cmd);  // still sent
    }
}

TEST_F(RequestRoadTest, AnInFightCommandIsAnsweredAtTheNextTickNotSent) {
    startFight();
    // Drops the start request from the record, so the count of 0 below speaks for the in-fight
    // command alone.
    net_.clearRequests();
    auto handler = std::make_shared<Handler>();
    sendMsgFromQulToQul(json(R"({"cmd": 52, "zid": 101})"), handler->callback());
    EXPECT_EQ(net_.requestCount(), 0u);
    // The answer must not come from inside the send call, since the caller may not be ready for it
    // yet; it comes with the tick.
    EXPECT_TRUE(handler->replies.empty());

    road().tickSimFight(1.0 / 60);
    ASSERT_EQ(handler->replies.size(), 1u);
    // The start took number 2, so this command is 3, although it never went to the server: local
    // commands draw on the same count.
    EXPECT_EQ(handler->replies[0]["id"].asInt(), 3);
    EXPECT_EQ(handler->replies[0]["answered"].asInt(), 52);
    EXPECT_TRUE(road().m_CallFuns().empty());
}

TEST_F(RequestRoadTest, TwoInFightCommandsBeforeATickAreBothAnsweredInOrder) {
    startFight();
    net_.clearRequests();
    auto handler = std::make_shared<Handler>();
    sendMsgFromQulToQul(json(R"({"cmd": 52, "zid": 101})"), handler->callback(), false);
    sendMsgFromQulToQul(json(R"({"cmd": 51, "pos": 0})"), handler->callback(), false);
    EXPECT_EQ(net_.requestCount(), 0u);
    // The second command must not overwrite the first while both wait for a tick.
    EXPECT_EQ(current()->queued.size(), 2u);

    // Two ticks are needed because ScriptedSim answers one command per tick.
    road().tickSimFight(0.016);
    road().tickSimFight(0.016);
    ASSERT_EQ(handler->replies.size(), 2u);
    EXPECT_EQ(handler->replies[0]["answered"].asInt(), 52);
    EXPECT_EQ(handler->replies[1]["answered"].asInt(), 51);
}

TEST_F(RequestRoadTest, InFightCommandsAreSentWhileNoSimulationRunsTheFight) {
    // Before any fight; before the start reply; after the simulation ended.
    shareVekMgr().sendMsgFromQul(json(R"({"cmd": 55})"));
    EXPECT_EQ(net_.lastId(55), 2);

    sendMsgFromQulToQul(json(R"({"cmd": 381, "fid": 10010, "strong": 0})"));
    // The simulation exists but has no start reply yet, so takenOver() is false and the command
    // goes out. The start took 3, this one takes 4.
    shareVekMgr().sendMsgFromQul(json(R"({"cmd": 52, "zid": 1})"));
    EXPECT_EQ(net_.lastId(52), 4);

    net_.replyToLast(command_enterFuben, startReply(0));
    road().endSimFight(s_simFight().get());
    EXPECT_EQ(s_simFight(), nullptr);
    shareVekMgr().sendMsgFromQul(json(R"({"cmd": 57})"));
    EXPECT_EQ(net_.lastId(57), 5);
    // Commands the hook does not know are always sent, the end message among them.
    shareVekMgr().sendMsgFromQul(json(R"({"cmd": 99, "c": "{}", "s": "x"})"));
    EXPECT_EQ(net_.lastId(99), 6);
}

TEST_F(RequestRoadTest, AStartReplyForAReplacedSimulationOnlyReachesItsCaller) {
    auto firstCaller = std::make_shared<Handler>();
    sendMsgFromQulToQul(json(R"({"cmd": 381, "fid": 10010, "strong": 0})"), firstCaller->callback());
    const int firstId = net_.lastId(command_enterFuben);
    // This simulation is replaced by the next start, and the pointer stays usable through made_.
    ScriptedSim* first = current();
    auto secondCaller = std::make_shared<Handler>();
    sendMsgFromQulToQul(json(R"({"cmd": 382})"), secondCaller->callback());
    ScriptedSim* second = current();
    ASSERT_NE(first, second);

    // The late reply carries number 2, while the current simulation belongs to number 3. Giving it
    // to the second simulation would start that fight with the records of the first.
    net_.reply(firstId, startReply(0));
    EXPECT_TRUE(first->startReplies.empty());
    EXPECT_TRUE(second->startReplies.empty());
    EXPECT_FALSE(second->takenOver());
    EXPECT_TRUE(shareVekMgr().isEmptyFightValue());
    ASSERT_EQ(firstCaller->replies.size(), 1u);
    EXPECT_EQ(firstCaller->replies[0]["id"].asInt(), firstId);

    net_.replyToLast(command_attackFubenNpc, startReply(0));
    EXPECT_TRUE(second->takenOver());
    EXPECT_EQ(secondCaller->replies.size(), 1u);
    // The count of 2 is the "kf" and "ric" of the second fight; the late reply for the first added
    // nothing.
    EXPECT_EQ(shareVekMgr().fightValueCount(), 2u);
}

TEST_F(RequestRoadTest, WithoutASimulationMakerAFightStartIsAnOrdinaryRequest) {
    // An empty maker replaces the one from the fixture, so the start has no simulation to go to
    // and its reply reaches the caller directly.
    registerSimFightMaker({});
    auto caller = std::make_shared<Handler>();
    sendMsgFromQulToQul(json(R"({"cmd": 381, "fid": 10010, "strong": 0})"), caller->callback());
    EXPECT_EQ(s_simFight(), nullptr);
    EXPECT_TRUE(rt().get<Log>().contains("no fight simulation"));
    net_.replyToLast(command_enterFuben, startReply(0));
    EXPECT_EQ(caller->replies.size(), 1u);
}

TEST_F(RequestRoadTest, SendMsgFromQulTakesThePendingCommand) {
    // The pending command is stored beforehand, because sendMsgFromQul takes a handler and no
    // command.
    shareVekMgr().setTempComm(json(R"({"cmd": 15, "n": 1})"));
    auto handler = std::make_shared<Handler>();
    sendMsgFromQul(handler->callback());
    EXPECT_EQ(net_.lastRequest(15)["n"].asInt(), 1);
    net_.replyToLast(15, json(R"({"result": 0})"));
    EXPECT_EQ(handler->replies.size(), 1u);
}

TEST_F(RequestRoadTest, TheWaitingOverlayShowsOnlyForAWaitingDirectRequest) {
    auto handler = std::make_shared<Handler>();
    sendMsgFromQulToQul(json(R"({"cmd": 47})"), handler->callback());          // id 2: overlay
    sendMsgFromQulToQul(json(R"({"cmd": 47})"), handler->callback(), false);   // 3: block false
    sendMsgFromQulToQul(json(R"({"cmd": 47})"));                               // 4: no handler
    shareVekMgr().sendMsgFromQul(json(R"({"cmd": 47})"), handler->callback()); // 5: host entry
    // An overlay needs all three: the direct entry, a handler and a block flag that is not false.
    // The requests 3, 4 and 5 each miss one of them.
    const Ref<Node> shown = overlay(engine_, 2);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getZOrder(), RequestRoad::kOverlayZOrder);
    EXPECT_STREQ(shown->kind(), "Layer");  // the tree of the waiting layout
    for (int id : {3, 4, 5}) EXPECT_EQ(overlay(engine_, id), nullptr) << id;
}

TEST_F(RequestRoadTest, AnInFightCommandAnsweredLocallyShowsNoOverlay) {
    startFight();
    auto handler = std::make_shared<Handler>();
    sendMsgFromQulToQul(json(R"({"cmd": 57})"), handler->callback());
    // Net_CommandId() is the number just given to command 57, here 3, so this looks for the
    // overlay that command would have had.
    EXPECT_EQ(overlay(engine_, road().Net_CommandId()), nullptr);
    // The start request itself waited with an overlay, which its reply removed.
    EXPECT_EQ(overlay(engine_, 2), nullptr);
}

TEST_F(RequestRoadTest, AReplyRemovesExactlyItsOwnOverlay) {
    auto handler = std::make_shared<Handler>();
    sendMsgFromQulToQul(json(R"({"cmd": 47})"), handler->callback());
    sendMsgFromQulToQul(json(R"({"cmd": 48})"), handler->callback());
    engine_.scene()->addChild(Node::create(), 0, 5);  // a tag that only differs by the base
    // Answers the later request first; the overlay of number 2 has to stay until its own reply
    // comes.
    net_.reply(3, json(R"({"result": 0})"));
    EXPECT_NE(overlay(engine_, 2), nullptr);
    EXPECT_EQ(overlay(engine_, 3), nullptr);
    EXPECT_NE(engine_.scene()->getChildByTag(5), nullptr);
    // A reply whose request never waited removes nothing.
    net_.reply(9, json(R"({"result": 0})"));
    EXPECT_NE(overlay(engine_, 2), nullptr);
}

TEST_F(RequestRoadTest, AnUnclaimedReplyShowsItsDespAsAToast) {
    // "\xb2\xbb\xd7\xe3" is GB2312 for "不足".
    net_.reply(40, json("{\"result\": 1, \"desp\": \"\xb2\xbb\xd7\xe3\"}"));
    EXPECT_EQ(engine_.lastToast(), "不足");
    // Counted after the first toast, so the comparison at the end shows that neither a reply
    // without "desp" nor a claimed one adds another.
    const size_t shown = engine_.toasts().size();
    net_.reply(41, json(R"({"result": 0})"));  // no "desp": dropped
    auto handler = std::make_shared<Handler>();
    sendMsgFromQulToQul(json(R"({"cmd": 47})"), handler->callback());
    net_.replyToLast(47, json(R"({"result": 1, "desp": "x"})"));  // claimed: the handler shows it
    EXPECT_EQ(engine_.toasts().size(), shown);
    EXPECT_EQ(handler->replies.size(), 1u);
}

TEST_F(RequestRoadTest, AReplyFloodCostsOneLookupPerReplyAndLeavesAtMostOneToast) {
    auto handler = std::make_shared<Handler>();
    constexpr int kWaiting = 300;
    // These requests take the numbers 2 to 301, each with an overlay of its own.
    for (int k = 0; k < kWaiting; ++k) sendMsgFromQulToQul(json(R"({"cmd": 47})"), handler->callback());
    ASSERT_EQ(road().waitingOverlays(), static_cast<size_t>(kWaiting));
    const size_t nodesBefore = engine_.scene()->getChildrenCount();
    const size_t toastsBefore = engine_.toasts().size();

    // Unclaimed replies of two texts, repeats among them, then the answers in reverse order,
    // all arriving in one frame.
    constexpr int kUnclaimed = 3000;
    for (int k = 0; k < kUnclaimed; ++k) {
        // Every third reply has number 0 and the rest lie from 100001 upwards, so none matches an
        // issued number.
        const int id = k % 3 == 0 ? 0 : 100000 + k;
        // The text changes every 25 replies: 0 to 24 say "a", 25 to 49 "b", 50 to 74 "a" again.
        // That gives 3000 / 25 = 120 runs, and the last reply, 2999, has 2999 % 50 = 49 and says
        // "b".
        net_.connection().inject(Value::object().set("id", id).set("result", 1).set("desp", k % 50 < 25 ? "a" : "b")
                                     .toCompactString());
    }
    // Runs from 301 down to 2, so the overlay wanted is the newest one left each time rather than
    // the oldest.
    for (int id = kWaiting + 1; id >= 2; --id) {
        net_.connection().inject(Value::object().set("id", id).set("result", 0).toCompactString());
    }
    engine_.step(1.0 / 60);

    EXPECT_EQ(handler->replies.size(), static_cast<size_t>(kWaiting));
    EXPECT_EQ(road().waitingOverlays(), 0u);
    // One look-up per reply to an issued number; none for numbers never issued.
    EXPECT_EQ(road().overlayLookups(), static_cast<size_t>(kWaiting));
    // The overlays went and a single toast stands for all unclaimed replies.
    EXPECT_EQ(engine_.scene()->getChildrenCount(), nodesBefore - kWaiting + 1);
    EXPECT_EQ(engine_.findAll<Toast1>(engine_.scene()).size(), 1u);
    EXPECT_EQ(engine_.lastToast(), "b");
    // A text shows again only when another one came between: 120 changes of text in 3000.
    EXPECT_EQ(engine_.toasts().size() - toastsBefore, static_cast<size_t>(kUnclaimed / 25));
    // Once it has faded, a new unclaimed reply shows again.
    engine_.stepFor(3.0);
    EXPECT_TRUE(engine_.findAll<Toast1>(engine_.scene()).empty());
    // The same text as the last toast, which shows again because no toast is on screen any more.
    net_.reply(0, json(R"({"result": 1, "desp": "b"})"));
    EXPECT_EQ(engine_.findAll<Toast1>(engine_.scene()).size(), 1u);
}

TEST_F(RequestRoadTest, ARepliedNumberTheRoadNeverIssuedIsUnclaimedWhateverItsSize) {
    auto handler = std::make_shared<Handler>();
    sendMsgFromQulToQul(json(R"({"cmd": 47})"), handler->callback());  // id 2 waits
    const int maxInt = std::numeric_limits<int>::max();
    // The values sit around the points where adding the overlay base to a number would overflow an
    // int, and around the single issued number 2: 1 is where the count starts and 3 is the next
    // number, not yet given out. The largest long long does not fit an int at all and must not be
    // cut down to one.
    for (const long long id : {static_cast<long long>(maxInt), static_cast<long long>(maxInt) - 9999,
                               static_cast<long long>(maxInt) - 10000, static_cast<long long>(std::numeric_limits<int>::min()),
                               -1LL, 1LL, 3LL, std::numeric_limits<long long>::max()}) {
        SCOPED_TRACE(id);
        net_.connection().inject(Value::object().set("id", id).set("result", 1).set("desp", "x").toCompactString());
        engine_.step(1.0 / 60);
        EXPECT_TRUE(handler->replies.empty());
        EXPECT_NE(overlay(engine_, 2), nullptr);
    }
    // Numbers that were never issued are turned away before the scene is searched.
    EXPECT_EQ(road().overlayLookups(), 0u);
    EXPECT_EQ(RequestRoad::overlayTag(maxInt), 0);
    // The base is 10000, so this is the largest number whose tag still fits an int. One more would
    // overflow, and such numbers get 0 instead of a tag.
    EXPECT_EQ(RequestRoad::overlayTag(maxInt - 10000), maxInt);
}

}  // namespace
}  // namespace vek
