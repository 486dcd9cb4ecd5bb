// The driver: start reply, re-sends, local answers, the duel's end, the end message and frames.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SfightKit.h"
#include "sfight/FightDigest.h"

namespace vek::sfight::testing {
namespace {

// Steps the driver through its states with a scripted environment that keeps what it sends, logs
// and records. An accepted start reply leads to built, command 55 to fighting, a fall or the time
// limit to ending with an end message, and the reply to that message to done. Tests advance time
// with chosen frame lengths because re-sends, answers and thinking all hang on the tick. The later
// ones compare whole record streams between fights that share a seed.
bool logged(const ScriptedEnv& env, const std::string& needle) {
    for (const std::string& line : env.logs)
        if (line.find(needle) != std::string::npos) return true;
    return false;
}

// Ends the running duel at once: B is down and thinks next.
void knockOut(Fight& fight) {
    fight.b().setHealth(0, fight.driver->mask());
    fight.driver->onDead(fight.b());
    // Time for the fall to play out and the end message to be sent.
    fight.run(5);
}

void tick(Fight& fight, double seconds, double frame) {
    // Summing 0.1 many times leaves a rounding error that could add one more frame. The small
    // margin prevents that, which matters to the re-send tests that stop 0.1 s before or after the
    // limit.
    for (double t = 0; t < seconds - 1e-9; t += frame) fight.driver->onSimFightTick(frame);
}

TEST(FightStart, RefusedStartEndsTheSimulationAndReachesTheCaller) {
    // The null value leaves the start request unanswered, so the test can deliver a reply of its
    // own.
    Fight fight(7, Value());
    Value refused = Value::object();
    refused.set("result", 3);
    refused.set("id", 2);
    refused.set("desp", "no");
    fight.driver->onFightSim(refused);
    EXPECT_EQ(fight.env.ended, 1);
    ASSERT_EQ(fight.env.forwarded.size(), 1u);
    // The refusal reaches the caller unchanged, including its id and text.
    EXPECT_EQ(fight.env.forwarded[0], refused);
    EXPECT_TRUE(fight.env.records.empty());
    EXPECT_FALSE(fight.driver->takenOver());
    EXPECT_TRUE(logged(fight.env, "++++++++++++Fight --------------------end"));
}

TEST(FightStart, TakesOverAndQueuesTheSetUpThenTheRoles) {
    const Value reply = startReply();
    Fight fight(7, reply);
    // Taking the start reply is not enough to begin: the duel waits in this state until the scene
    // reports it loaded.
    EXPECT_EQ(fight.driver->status(), s_status_built);
    EXPECT_TRUE(fight.driver->takenOver());
    ASSERT_EQ(fight.env.forwarded.size(), 1u);
    EXPECT_EQ(fight.env.forwarded[0], reply);
    ASSERT_EQ(fight.env.records.size(), 2u);
    // Both records are passed on exactly as the server sent them, the set-up before the roles.
    EXPECT_EQ(fight.env.records[0], Value(reply["kf"]));
    EXPECT_EQ(fight.env.records[1], Value(reply["ric"]));
    EXPECT_EQ(fight.a().id, 10001);
    EXPECT_FALSE(fight.a().isAI);
    EXPECT_TRUE(fight.b().isAI);
    EXPECT_EQ(fight.a().AssembleOutKF.size(), 4u);
    EXPECT_EQ(fight.a().AssembleAdOutKF.size(), 2u);

    fight.driver->onFightSim(reply);  // a duplicate changes nothing
    EXPECT_EQ(fight.env.forwarded.size(), 1u);
    EXPECT_EQ(fight.env.records.size(), 2u);
}

TEST(FightStart, UnusableStartRepliesAreRefusedWithoutCrashing) {
    struct Case {
        const char* what;
        std::function<void(Json::Value&)> damage;
        bool withTables;
    } cases[] = {
        {"no opponent", [](Json::Value& r) { r.removeMember("role2"); }, true},
        {"player not an object", [](Json::Value& r) { r["role1"] = "hero"; }, true},
        {"tables failed to load", [](Json::Value&) {}, false},
    };
    for (const Case& c : cases) {
        Value reply = startReply();
        c.damage(reply.mutableJson());
        // A null table set plays the part of tables that failed to load. The expected outcome is
        // the same in each row: the caller gets the reply, no record is queued, and the simulation
        // is finished.
        Fight fight(7, reply, c.withTables ? fixtureTables() : nullptr);
        EXPECT_EQ(fight.driver->status(), s_status_done) << c.what;
        EXPECT_EQ(fight.env.ended, 1) << c.what;
        EXPECT_EQ(fight.env.forwarded.size(), 1u) << c.what;
        EXPECT_TRUE(fight.env.records.empty()) << c.what;
        EXPECT_FALSE(fight.driver->takenOver()) << c.what;
    }
}

TEST(FightStart, EquippedMovesWithoutDataOrCostAreLeftOut) {
    Value reply = startReply();
    Json::Value& moves = reply.mutableJson()["role1"]["_AssembleOutKF"];
    // The second equipped move, 302, loses its cost and the third gets a number without attack
    // data, which leaves 301 and 304.
    moves[1]["_blue"] = 0;
    moves[2]["_gjId"] = 999;
    Json::Value& pairs = reply.mutableJson()["role1"]["_AssembleAdOutKF"];
    pairs[0]["_blue"] = 0;
    Fight fight(7, reply);
    std::vector<int> kept;
    for (const FightGJ& g : fight.a().AssembleOutKF) kept.push_back(g.gjId);
    EXPECT_EQ(kept, std::vector<int>({301, 304}));
    ASSERT_EQ(fight.a().AssembleAdOutKF.size(), 1u);
    // The triple 352 stays although its part 303 is no longer equipped; a combination is dropped
    // here for its own missing cost, not for a missing part.
    EXPECT_EQ(fight.a().AssembleAdOutKF[0].gjId, 352);
    EXPECT_TRUE(logged(fight.env, "move 302 costs no inner force"));
    EXPECT_TRUE(logged(fight.env, "move 999 has no attack data"));
    EXPECT_TRUE(logged(fight.env, "move 351 costs no inner force"));
}

TEST(FightStart, StartRequestIsSentAgainUntilAnswered) {
    Fight fight(7, Value());
    tick(fight, 7, 1);
    EXPECT_TRUE(fight.env.packets.empty());  // 7 s is not past 7 s
    tick(fight, 1, 1);
    ASSERT_EQ(fight.env.packets.size(), 1u);
    EXPECT_EQ(fight.env.packets[0], command(381, 2, "fid", 1011).toStyledString());  // same request, same id

    // The environment notes a packet even when it reports failure, so attempts can be counted. The
    // first failed one comes after the usual 7 s, the next after only about one.
    fight.env.sendOk = false;
    tick(fight, 7.5, 0.25);
    EXPECT_EQ(fight.env.packets.size(), 2u);
    tick(fight, 1.25, 0.25);  // a failed send is tried again about a second later
    EXPECT_EQ(fight.env.packets.size(), 3u);
}

TEST(FightCommands, QueuedCommandsAreAnsweredOnePerTickInOrder) {
    Fight fight;
    fight.driver->toSimFightCmd(command(52, 10, "zid", 301));
    fight.driver->toSimFightCmd(command(55, 11));
    fight.driver->toSimFightCmd(command(51, 12, "pos", 0));
    fight.driver->toSimFightCmd(command(57, 13));
    // A frame of zero length still answers one command, without moving the clock.
    fight.driver->onSimFightTick(0);
    ASSERT_EQ(fight.env.replies.size(), 1u);
    EXPECT_EQ(fight.env.replies[0].first, 10);
    EXPECT_EQ(fight.env.replies[0].second.toCompactString(), R"({"desp":"战斗中才能发招!","id":10,"result":1})");
    // Command 55 is second in the queue, so the pick before it found no duel running and was
    // refused.
    EXPECT_EQ(fight.driver->status(), s_status_built);
    for (int i = 0; i < 3; ++i) fight.driver->onSimFightTick(1.0 / 60);
    ASSERT_EQ(fight.env.replies.size(), 4u);
    EXPECT_EQ(fight.env.replies[1].second.toCompactString(), R"({"id":11})");
    // Medicine is accepted here in the tick after the duel began, and the reply gets the request's
    // id added.
    EXPECT_EQ(fight.env.replies[2].second.toCompactString(), R"({"id":12,"pos":0,"result":0})");
    EXPECT_EQ(fight.env.replies[3].second.toCompactString(), R"({"id":13})");
    EXPECT_EQ(fight.driver->waitingCommands(), 0u);
}

TEST(FightCommands, LoadedStartsTheDuelOnce) {
    Fight fight;
    fight.load();
    EXPECT_EQ(fight.driver->status(), s_status_fighting);
    EXPECT_EQ(fight.recordsOf(13).size(), 1u);
    ASSERT_EQ(fight.env.records.size(), 5u);  // set-up, roles, begin, both idle moves at 0
    EXPECT_EQ(fight.env.records[3]["r"].asInt(), 10001);
    EXPECT_EQ(fight.env.records[4]["r"].asInt(), 20001);
    EXPECT_EQ(fight.env.records[4]["f"].asInt(), 1);  // B, right of A, faces left
    // A second loaded report must not restart the duel, which would queue another begin record.
    fight.load();
    EXPECT_EQ(fight.recordsOf(13).size(), 1u);
}

TEST(FightCommands, PickAcceptedOrRefusedMakesThePlayerThinkNext) {
    // One move the player owns and one that does not exist: the reply differs, the scheduling does
    // not.
    for (int zid : {301, 999}) {
        Fight fight;
        fight.load();
        fight.a().blue = 1000;
        fight.driver->toSimFightCmd(command(52, 20, "zid", zid));
        fight.driver->onSimFightTick(0);
        EXPECT_EQ(fight.driver->thinker(), 0) << zid;
        // The pick does not cut the current move short; the player thinks when that move ends.
        EXPECT_DOUBLE_EQ(fight.driver->thinkTime(), fight.a().getFinishTime()) << zid;
        EXPECT_EQ(fight.env.replies.back().second["result"].asInt(), zid == 301 ? 0 : 1) << zid;
    }
}

TEST(FightThinking, MovesEndingTogetherLetTheOpponentThinkFirst) {
    Fight fight;
    fight.load();
    const ZhaoShi* idle = fight.driver->tables().daiJiWeapon[0];
    // Both fighters start the same idle move at 0, so both would end at 650 and the tie has to be
    // decided.
    Fight::place(fight.a(), -150, idle, 0, false);
    Fight::place(fight.b(), 150, idle, 0, true);
    fight.driver->scheduleThink();
    EXPECT_EQ(fight.driver->thinker(), 1);
    EXPECT_DOUBLE_EQ(fight.driver->thinkTime(), 650);
}

TEST(FightThinking, FighterAlreadyDownFallsInsteadOfBeingStruckAgain) {
    Fight fight(7, Value());
    // The script must be in place before the start reply is delivered, because the token is drawn
    // while that reply is handled. This is why the fight is built without one.
    fight.rng->script({5, 0});  // the player holds the token
    fight.driver->onFightSim(startReply());
    fight.load();
    // Health is set without calling onDead, so the driver has to notice the fall by itself at the
    // next think.
    fight.b().setHealth(0, fight.driver->mask());
    fight.driver->toSimFightCmd(command(52, 20, "zid", 999));  // refused, but the player thinks next
    fight.driver->onSimFightTick(0);
    const double t = fight.driver->thinkTime();
    fight.env.records.clear();
    fight.run(3);
    // B stood out of reach: one step toward it, then B falls; no second choice at the same time.
    int atThinkTime = 0;
    // Counts the player's records stamped with the think time. Times in records are whole
    // milliseconds, hence the cut of t.
    for (const Value& r : fight.env.records)
        atThinkTime += r["r"].asInt() == 10001 && r["t"].asInt() == static_cast<int>(t);
    EXPECT_EQ(atThinkTime, 1);
    EXPECT_EQ(fight.driver->status(), s_status_ending);
    EXPECT_EQ(fight.driver->aIsWin(), 1);
}

TEST(FightEnd, TimeRunsOutAtTheFirstThinkPastTheLimit) {
    Fight fight(5, startReply("start_long.json"));
    fight.load();
    fight.run(200);
    ASSERT_EQ(fight.driver->status(), s_status_ending);
    // Running out of time counts as no win for the player, although B is not down.
    EXPECT_EQ(fight.driver->aIsWin(), 0);
    EXPECT_GE(fight.driver->fightTime(), 180000);
    // The limit is noticed at a think, so the clock may overrun it by the rest of a move.
    EXPECT_LT(fight.driver->fightTime(), 180000 + 1500);
    ASSERT_EQ(fight.env.requests.size(), 1u);
    Value summary;
    ASSERT_TRUE(Value::parse(fight.env.requests[0]["c"].asString(), summary));
    EXPECT_EQ(summary["aIsWin"].asInt(), 0);
    EXPECT_EQ(summary["fightTime"].asInt(), static_cast<int>(fight.driver->fightTime()));
}

// Every move of the bundle stretched so that it ends `ms` after its launch.
void stretchMoves(Json::Value& v, double ms) {
    if (v.isObject() && v["_hitPoint"].isArray()) {
        Json::Value& points = v["_hitPoint"];
        // Spreads the hit points evenly and puts the last one at ms. With four points and 29000
        // they land at 7250, 14500, 21750 and 29000.
        for (Json::ArrayIndex i = 0; i < points.size(); ++i) points[i]["_time"] = ms * (i + 1) / points.size();
    }
    if (v.isObject() || v.isArray()) {
        // The iterator gives references, so nested moves are changed in place at whatever depth
        // they sit.
        for (auto it = v.begin(); it != v.end(); ++it) stretchMoves(*it, ms);
    }
}

TEST(FightEnd, TheLimitEndsTheDuelOnTimeEvenWhenEveryMoveIsLong) {
    Value bundle = fixtureBundle();
    // Back-to-back moves of 29 s end at 174 s and then at 203 s, so waiting for the next think
    // would overrun the limit by 23 s.
    stretchMoves(bundle.mutableJson(), kMaxMoveTime - 1000);  // 29 s: no move ends on the limit
    const FightTablesResult tables = tablesFrom(bundle);
    ASSERT_TRUE(tables.ok()) << tables.error;
    Fight fight(5, startReply("start_long.json"), tables.tables);
    fight.load();
    fight.run(400);
    ASSERT_EQ(fight.driver->status(), s_status_ending);
    EXPECT_EQ(fight.driver->aIsWin(), 0);
    // Within a frame of the limit, not at the end of a 30-second move.
    EXPECT_GE(fight.driver->fightTime(), 180000);
    // A frame at 60 per second lasts about 16.7 ms, so 20 leaves room for one frame and no more.
    EXPECT_LT(fight.driver->fightTime(), 180000 + 20);
    EXPECT_EQ(fight.env.requests.size(), 1u);
}

TEST(FightEnd, EndMessageCarriesTheSummaryAndItsDigest) {
    Fight fight;
    fight.load();
    // The fraction shows that the summary cuts health to a whole number: 2345.9 is sent as 2345,
    // not 2346.
    fight.a().setHealth(2345.9, fight.driver->mask());
    fight.a().props[0] = 0;
    for (FightGJ& g : fight.a().AssembleOutKF) {
        if (g.gjId == 301) g.usedTimes.setInt(2, fight.driver->mask());
        if (g.gjId == 304) g.usedTimes.setInt(1, fight.driver->mask());
    }
    knockOut(fight);
    ASSERT_EQ(fight.env.requests.size(), 1u);
    const Value& message = fight.env.requests[0];
    EXPECT_EQ(message["cmd"].asInt(), 99);
    const std::string c = message["c"].asString();
    // The sent text must equal the summary's styled text byte for byte, as the digest is taken
    // over that string.
    EXPECT_EQ(c, fight.driver->finishSummary().toStyledString());
    EXPECT_EQ(message["s"].asString(), fightDigest(c, kTestSalt));
    Value summary;
    ASSERT_TRUE(Value::parse(c, summary));
    EXPECT_EQ(summary["cmd"].asInt(), 56);
    EXPECT_EQ(summary["aIsWin"].asInt(), 1);
    EXPECT_EQ(summary["health"].asInt(), 2345);
    // Move number and count alternate, in the order the moves are equipped; moves that were not
    // used are left out.
    EXPECT_EQ(summary["used"].asString(), "301,2,304,1");
    // An emptied slot stays in the list as 0, so the other goods keep their positions.
    EXPECT_EQ(summary["props"].toCompactString(), "[0,5002,5003,0,5100]");
    EXPECT_EQ(summary["x"].asInt(),
              static_cast<int>((fight.a().getFinishX() + fight.b().getFinishX()) / 2));
    // The salt stays out of everything but the digest.
    EXPECT_EQ(message.toStyledString().find(kTestSalt), std::string::npos);
    for (const std::string& line : fight.env.logs) EXPECT_EQ(line.find(kTestSalt), std::string::npos);
}

TEST(FightEnd, NoSpecialMovePerformedLeavesUsedEmpty) {
    Fight fight;
    fight.load();
    knockOut(fight);
    Value summary;
    ASSERT_TRUE(Value::parse(fight.env.requests[0]["c"].asString(), summary));
    // The field is still a string, only an empty one.
    EXPECT_EQ(summary["used"].asString(), "");
}

TEST(FightEnd, FirstResendWaitsItsFullTimeAfterTheEndMessage) {
    Fight fight(7, Value());
    // Nearly the whole 7 s of the start request's wait have passed. If the end message took over
    // that timer, it would be repeated after 0.1 s.
    tick(fight, 6.9, 0.1);  // the start reply comes late
    fight.driver->onFightSim(startReply());
    fight.load();
    knockOut(fight);
    ASSERT_EQ(fight.driver->status(), s_status_ending);
    ASSERT_EQ(fight.env.requests.size(), 1u);
    tick(fight, 6.9, 0.1);
    EXPECT_EQ(fight.env.requests.size(), 1u);
    tick(fight, 0.2, 0.1);
    ASSERT_EQ(fight.env.requests.size(), 2u);
    // A repeated end message gets a new request number, unlike a repeated start request, which
    // keeps its own.
    EXPECT_NE(fight.env.requests[1]["id"].asInt(), fight.env.requests[0]["id"].asInt());

    fight.env.connected = false;
    // The waiting time is over, but nothing may be handed to the environment while the connection
    // is down.
    tick(fight, 7.1, 0.1);
    EXPECT_EQ(fight.env.requests.size(), 2u);
    fight.env.connected = true;
    tick(fight, 1.1, 0.1);  // while down it tries about every second
    EXPECT_EQ(fight.env.requests.size(), 3u);
}

TEST(FightEnd, MedicineAfterTheEndShowsInTheResentMessage) {
    Fight fight;
    fight.load();
    fight.a().setHealth(1000, fight.driver->mask());
    knockOut(fight);
    // Medicine is still answered while the end reply is awaited. It adds 400 to the 1000 health,
    // and the summary is built afresh for the second sending, so that one carries 1400 and the
    // emptied slot.
    fight.driver->toSimFightCmd(command(51, 30, "pos", 0));
    tick(fight, 7.2, 0.1);
    EXPECT_EQ(fight.env.replies.back().second["result"].asInt(), 0);
    ASSERT_EQ(fight.env.requests.size(), 2u);
    Value first, second;
    ASSERT_TRUE(Value::parse(fight.env.requests[0]["c"].asString(), first));
    ASSERT_TRUE(Value::parse(fight.env.requests[1]["c"].asString(), second));
    EXPECT_EQ(first["health"].asInt(), 1000);
    EXPECT_EQ(second["health"].asInt(), 1400);
    EXPECT_EQ(second["props"][0].asInt(), 0);
}

TEST(FightEnd, EndReplyQueuesTheFinishRecordOnceAndAnswersWhatWaits) {
    struct Case {
        int result;
        // Result 2 brings a return to the city even though the reply also has a finish record.
        int cityReturns;
    } cases[] = {{0, 0}, {2, 1}};
    for (const Case& c : cases) {
        Fight fight;
        fight.load();
        Value early = Value::object();
        early.set("result", 0);
        fight.driver->onFinishFight(early);  // no end message yet: ignored
        EXPECT_EQ(fight.driver->status(), s_status_fighting);
        knockOut(fight);
        // Still unanswered when the end reply arrives; the driver must answer it before it stops,
        // or its sender would wait forever.
        fight.driver->toSimFightCmd(command(57, 40));
        Value finish = Value::object();
        finish.set("s", 5);
        finish.set("fo", Value::object().set("win", 1));
        Value reply = Value::object();
        reply.set("result", c.result);
        reply.set("FinishCourse", finish);
        fight.driver->onFinishFight(reply);
        EXPECT_EQ(fight.driver->status(), s_status_done);
        EXPECT_EQ(fight.env.ended, 1);
        EXPECT_EQ(fight.env.records.back(), finish);
        EXPECT_EQ(fight.env.cityReturns, c.cityReturns);
        EXPECT_EQ(fight.env.replies.back().first, 40);
        // A late answer to another copy of the end message must add no second finish record and
        // must not end the simulation twice.
        const size_t records = fight.env.records.size();
        fight.driver->onFinishFight(reply);  // the answer to an earlier copy
        EXPECT_EQ(fight.env.records.size(), records);
        EXPECT_EQ(fight.env.ended, 1);
    }
}

// An accepted end whose reply brings no finish record the fight scene can play: nothing would
// ever end the playback, so the simulation takes the player back to the city.
TEST(FightEnd, EndReplyWithoutAFinishRecordReturnsToTheCity) {
    // In turn: no finish record, a null one, a list instead of an object, and an object whose s is
    // 7 rather than the 5 of a finish record.
    const char* replies[] = {
        R"({"result": 0})",
        R"({"result": 0, "FinishCourse": null})",
        R"({"result": 0, "FinishCourse": [5]})",
        R"({"result": 0, "FinishCourse": {"s": 7, "fo": {"win": 1}}})",
    };
    for (const char* text : replies) {
        SCOPED_TRACE(text);
        Fight fight;
        fight.load();
        knockOut(fight);
        const size_t records = fight.env.records.size();
        Value reply;
        ASSERT_TRUE(Value::parse(text, reply));
        fight.driver->onFinishFight(reply);
        EXPECT_EQ(fight.driver->status(), s_status_done);
        EXPECT_EQ(fight.env.records.size(), records);  // nothing the scene would wait on
        EXPECT_EQ(fight.env.cityReturns, 1);
    }
}

TEST(FightEnd, EndReplyThatComesWhileTheMessageIsSentIsTaken) {
    Fight fight;
    fight.load();
    Value reply = Value::object();
    reply.set("result", 0);
    // Answers from inside sendRequest, before the driver's own call has returned. The driver must
    // already be in its ending state when it sends, or this reply would be ignored as too early.
    fight.env.onRequest = [&](const Value&) { fight.driver->onFinishFight(reply); };
    knockOut(fight);
    EXPECT_EQ(fight.driver->status(), s_status_done);
    EXPECT_EQ(fight.env.ended, 1);
    EXPECT_EQ(fight.env.requests.size(), 1u);
    fight.env.onRequest = nullptr;
    // Ten seconds exceed the re-send wait, so a timer left running after the nested reply would
    // show up as a second request.
    fight.driver->onSimFightTick(10);  // nothing is sent again
    EXPECT_EQ(fight.env.requests.size(), 1u);
}

TEST(FightFrames, BadFrameTimesAreRefused) {
    Fight fight;
    fight.load();
    fight.run(1);
    const double before = fight.driver->fightTime();
    const size_t records = fight.env.records.size();
    // Negative, not-a-number and infinite frames must change neither the clock nor the records;
    // adding one of the last two to the clock would spoil it for good.
    for (double bad : {-0.016, std::nan(""), std::numeric_limits<double>::infinity()})
        fight.driver->onSimFightTick(bad);
    EXPECT_DOUBLE_EQ(fight.driver->fightTime(), before);
    EXPECT_EQ(fight.env.records.size(), records);
    int warnings = 0;
    for (const std::string& line : fight.env.logs) warnings += line.find("frame time refused") != std::string::npos;
    // Three refused frames, one warning: the log is not filled when bad times keep coming.
    EXPECT_EQ(warnings, 1);
}

TEST(FightFrames, LongFrameRunsAsTheSameShortSteps) {
    Fight whole(9), stepped(9);
    whole.load();
    stepped.load();
    // Two seconds in one call against sixty calls of 33.3 ms. The records must match exactly, so
    // thinks inside the long frame have to happen at the same step times.
    whole.driver->onSimFightTick(2.0);
    for (int i = 0; i < 60; ++i) stepped.driver->onSimFightTick(2.0 / 60);
    EXPECT_NEAR(whole.driver->fightTime(), 2000, 1e-6);
    EXPECT_EQ(whole.env.records, stepped.env.records);
    EXPECT_GT(whole.env.records.size(), 8u);  // several thinks happened inside the one frame
}

TEST(FightFrames, MinutesLongFrameEndsTheDuelWithOneEndMessage) {
    Fight fight(3, startReply("start_long.json"));
    fight.load();
    fight.driver->onSimFightTick(600);
    // The duel must stop at its limit partway through the frame, with the remaining minutes
    // causing no repeated end message.
    EXPECT_EQ(fight.driver->status(), s_status_ending);
    EXPECT_EQ(fight.env.requests.size(), 1u);
    EXPECT_LT(fight.driver->fightTime(), 180000 + 1500);
}

TEST(FightFrames, FrameOfAnyLengthIsCutAfterItsLastStep) {
    // Frames far longer than the step count can hold still run their 200 s and end the duel.
    for (double frame : {600.0, 1e9, 1e300, std::numeric_limits<double>::max()}) {
        Fight fight(3, startReply("start_long.json"));
        fight.load();
        fight.driver->onSimFightTick(frame);
        EXPECT_EQ(fight.driver->status(), s_status_ending) << frame;
        EXPECT_EQ(fight.env.requests.size(), 1u) << frame;
        EXPECT_GE(fight.driver->fightTime(), 180000) << frame;
        EXPECT_LT(fight.driver->fightTime(), 180000 + 1500) << frame;
    }
}

TEST(FightFrames, LongFrameThatStartsTheDuelRunsAsShortSteps) {
    // Command 55 answered inside a long frame: the duel's part of it runs in short steps too.
    Fight whole(9), stepped(9);
    for (Fight* f : {&whole, &stepped}) {
        f->driver->toSimFightCmd(command(51, 4, "pos", 9));  // answered first, changes nothing
        f->driver->toSimFightCmd(command(55, 5));
    }
    whole.driver->onSimFightTick(2.0);
    for (int i = 0; i < 60; ++i) stepped.driver->onSimFightTick(2.0 / 60);
    EXPECT_EQ(whole.driver->status(), s_status_fighting);
    // The first step answers command 51 and the second answers 55, from which the duel's clock
    // runs. That leaves 59 of the 60 steps, about 1966.7 ms.
    EXPECT_NEAR(whole.driver->fightTime(), 2000 - 2000.0 / 60, 1e-6);
    EXPECT_EQ(whole.env.replies.size(), 2u);
    // Equality here means that the start of the duel falls on the same step in both fights.
    EXPECT_EQ(whole.env.records, stepped.env.records);
    EXPECT_GT(whole.env.records.size(), 8u);
}

TEST(FightDeterminism, SameInputsGiveTheSameStreamBitForBit) {
    auto play = [](std::uint64_t seed) {
        Fight fight(seed);
        fight.load();
        fight.a().blue = 1000;
        fight.run(2);
        fight.driver->toSimFightCmd(command(52, 50, "zid", 301));
        fight.run(1);
        fight.driver->toSimFightCmd(command(57, 51));
        fight.run(3);
        fight.driver->toSimFightCmd(command(51, 52, "pos", 2));
        fight.run(200);
        std::vector<Value> out = fight.env.records;
        // The end messages are compared as well, so the summary and its digest must also repeat
        // exactly.
        for (const Value& r : fight.env.requests) out.push_back(r);
        return out;
    };
    const auto first = play(77);
    EXPECT_EQ(first, play(77));
    // A different seed has to change the result; otherwise the equality above would hold even if
    // the seed were ignored.
    EXPECT_NE(first, play(78));
}

}  // namespace
}  // namespace vek::sfight::testing
