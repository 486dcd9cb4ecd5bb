// The player's picks with their refusals, combinations, the computer's choice and medicine.

#include <gtest/gtest.h>

#include "SfightKit.h"

namespace vek::sfight::testing {
namespace {

// Calls one fighter's choice methods directly on a loaded duel, without going through the command
// queue, and compares the reply JSON, the fighter's fields and the records written. A player's
// pick either returns a refusal text or enters preOrderZhaoShi, where it can wait for partners of
// a combination; confirmed moves end up in orderZhaoShi. The computer's choice and medicine from
// the belt are tested on the same fixture. Table rows share one fixture object within a test, so
// their loops put back the state that an earlier row changed.
std::vector<int> ids(const std::vector<FightGJ*>& moves) {
    std::vector<int> out;
    for (const FightGJ* g : moves) out.push_back(g->gjId);
    return out;
}

// The duel start reply with the sword and blade arts added to the player's moves.
Value replyWithWeaponArts() {
    Value reply = startReply();
    Json::Value& moves = reply.mutableJson()["role1"]["_AssembleOutKF"];
    for (int art : {311, 312}) {
        // A full copy of the first move, so the added arts have its cost and uses and differ from
        // it by number alone.
        Json::Value m = moves[0];
        m["_gjId"] = art;
        moves.append(m);
    }
    return reply;
}

class Choice : public ::testing::Test {
public:
    Choice() : fight(7, replyWithWeaponArts()) {
        fight.load();
        // Full inner force lets a test fail for the one reason it sets up. The records of the
        // start are dropped below so that tests can count from zero.
        a().blue = a().maxBlue;
        fight.env.records.clear();
    }
    FRole& a() { return fight.a(); }
    FRole& b() { return fight.b(); }
    FightGJ& outKF(FRole& role, int gjId) {
        for (FightGJ& g : role.AssembleOutKF)
            if (g.gjId == gjId) return g;
        // Throwing stops the test with an error when the fixture data lacks the move; there is no
        // null to forget about.
        throw std::logic_error("no such move");
    }
    // An empty optional means the pick was taken; otherwise the string is the refusal text.
    std::optional<std::string> pick(int zid, double t, Value& reply) {
        return a().userSelectZhaoShi(*fight.driver, zid, t, reply, 40);
    }

protected:
    Fight fight;
};

TEST_F(Choice, RefusalsComeInTheirOrder) {
    struct Case {
        const char* what;
        int zid;
        std::function<void(Choice&)> setup;
        const char* refusal;
    };
    // Each row spoils one condition, except the first sword row, which spoils two: bare hands and
    // no inner force. It expects the weapon text, which fixes the weapon check before the inner
    // force check. The numbers sit right at the edges: move 301 costs 200, so 199 is one short,
    // and a cooldown end of 1001 is one past the pick at 1000.
    const Case cases[] = {
        {"unknown move", 999, [](Choice&) {}, "不能使用这个招式"},
        {"sword art bare-handed, short of inner force too", 311, [](Choice& c) { c.a().blue = 0; },
         "这是剑招,你需要装备 剑 ！"},
        {"blade art bare-handed", 312, [](Choice&) {}, "这是刀法,你需要装备 刀 ！"},
        {"short of inner force", 301, [](Choice& c) { c.a().blue = 199; }, "内力不足！"},
        {"cooling down", 301, [](Choice& c) { c.outKF(c.a(), 301).cdFinish = 1001; }, "招式 CD 中！"},
        {"no uses left", 301, [](Choice& c) { c.outKF(c.a(), 301).times = 0; }, "发招次数已经用完！"},
        {"a buff forbids", 301,
         [](Choice& c) {
             // Only the id, duration and flag are set, yet the expected text names the buff, so
             // the name has to be found through the id.
             Buff seal;
             seal.id = 904;
             seal.duration = 4;
             seal.noSkill = true;
             c.a().buffs = {seal};
         },
         "由于中了封脉,无法施展技能"},
    };
    for (const Case& c : cases) {
        a().blue = a().maxBlue;
        // With a gain running, the 199 of the inner force row would be topped up past the cost
        // before it is compared, and the pick would be accepted.
        a().blueSpeed = 0;
        a().buffs.clear();
        for (FightGJ& g : a().AssembleOutKF) {
            g.cdFinish = 0;
            g.times = 5;
        }
        c.setup(*this);
        Value reply = Value::object();
        EXPECT_EQ(pick(c.zid, 1000, reply).value_or("accepted"), c.refusal) << c.what;
        EXPECT_TRUE(a().preOrderZhaoShi.empty()) << c.what;
    }
}

TEST_F(Choice, AcceptedPickPaysWaitsAndStopsTheGain) {
    // The gain is counted per second while times are in milliseconds: 25 over 1000 ms adds 25,
    // giving 625, and the cost of 200 leaves 425.
    a().blue = 600;
    a().blueTime = 0;
    a().blueSpeed = 25;
    outKF(a(), 301).cdFinish = 1000;  // a pick at exactly the cooldown end is accepted
    Value reply = Value::object();
    ASSERT_FALSE(pick(301, 1000, reply));
    // Inner force brought up to the pick (600 + 25), less the cost.
    EXPECT_EQ(reply.toCompactString(), R"({"blue":425,"merge":0,"merge2":0,"result":0,"t":1000,"zid":301})");
    EXPECT_EQ(ids(a().preOrderZhaoShi), std::vector<int>({301}));  // part of combinations: waits
    // A waiting pick has paid its inner force but has not yet used up one of its launches.
    EXPECT_EQ(outKF(a(), 301).times, 5);
    EXPECT_DOUBLE_EQ(a().blueSpeed, 0);
    EXPECT_DOUBLE_EQ(a().lastlaunchTime, 1000);
    ASSERT_EQ(fight.env.records.size(), 1u);
    EXPECT_EQ(fight.env.records[0]["b"].asInt(), 425);
    EXPECT_EQ(fight.env.records[0]["f"].asInt(), 0);
}

TEST_F(Choice, RefusedPickStillBringsInnerForceUp) {
    // 100 plus two seconds at 25 is 150, still below the cost of 200. The refusal keeps the gain
    // instead of rolling it back.
    a().blue = 100;
    a().blueTime = 0;
    a().blueSpeed = 25;
    Value reply = Value::object();
    EXPECT_EQ(pick(301, 2000, reply).value_or(""), "内力不足！");
    EXPECT_DOUBLE_EQ(a().blue, 150);
}

TEST_F(Choice, PicksMergeIntoCombinations) {
    struct Case {
        const char* what;
        std::vector<int> picks;
        bool forceAfter;
        int merge, merge2;  // of the last pick's reply
        std::vector<int> confirmed, pending;
    };
    // Moves 301 and 303 make the pair 351, and with 304 the triple 352. In the row 301, 303, 302
    // the first waits, the second completes the pair, which is held back for a possible triple,
    // and 302 fits nothing, so 351 is queued and then 302. In 301, 301 the second pick pushes the
    // first out and waits itself. The merge numbers name the earlier picks in the order they were
    // made.
    const Case cases[] = {
        {"no combination uses it", {302}, false, 0, 0, {302}, {}},
        {"a part waits", {304}, false, 0, 0, {}, {304}},
        {"a part is queued when forced", {304}, true, 0, 0, {304}, {}},
        {"pair whose parts are also in a triple waits", {301, 303}, false, 301, 0, {}, {301, 303}},
        {"forcing that pair queues the pair", {301, 303}, true, 301, 0, {351}, {}},
        {"triple", {301, 303, 304}, false, 301, 303, {352}, {}},
        {"triple in another order", {304, 301, 303}, false, 304, 301, {352}, {}},
        {"pair, then a third that fits nothing", {301, 303, 302}, false, 0, 0, {351, 302}, {}},
        {"the same move twice never waits", {301, 301}, false, 0, 0, {301}, {301}},
        {"parts of the triple that are no pair wait", {301, 304}, false, 0, 0, {}, {301, 304}},
        {"three that fit nothing: the first goes, the pair rule decides", {301, 304, 302}, false, 0, 0,
         {301, 304, 302}, {}},
    };
    for (const Case& c : cases) {
        a().preOrderZhaoShi.clear();
        a().orderZhaoShi.clear();
        for (FightGJ& g : a().AssembleOutKF) g.times = 5;
        Value reply;
        for (int zid : c.picks) {
            // Every pick is paid at once, so without a refill the later picks of a row could be
            // refused for lack of inner force.
            a().blue = a().maxBlue;
            reply = Value::object();
            ASSERT_EQ(pick(zid, 1000, reply).value_or("accepted"), "accepted") << c.what;
        }
        if (c.forceAfter) {
            // The forced confirm gets its own reply value, so the merge numbers compared below
            // remain those of the last pick.
            Value none;
            a().tryConfirmZhaoShi(true, 0, 1000, 0, none);
        }
        EXPECT_EQ(reply["merge"].asInt(), c.merge) << c.what;
        EXPECT_EQ(reply["merge2"].asInt(), c.merge2) << c.what;
        EXPECT_EQ(ids(a().orderZhaoShi), c.confirmed) << c.what;
        EXPECT_EQ(ids(a().preOrderZhaoShi), c.pending) << c.what;
    }
}

TEST_F(Choice, DriverForcesPendingPicksAfterThreeSeconds) {
    Value reply = Value::object();
    // The duel clock is still at 0 here. At 2.9 s the pick must be waiting, and at 3.1 s it must
    // have left the pending list and cleared the launch time.
    ASSERT_FALSE(pick(301, 0, reply));
    fight.run(2.9);
    EXPECT_EQ(ids(a().preOrderZhaoShi), std::vector<int>({301}));
    fight.run(0.2);
    EXPECT_TRUE(a().preOrderZhaoShi.empty());
    EXPECT_DOUBLE_EQ(a().lastlaunchTime, kNoTime);
}

TEST_F(Choice, ComputerChoosesItsSpecialMoves) {
    struct Case {
        const char* what;
        double blue;          // of B, whose maximum is 1000
        double enemyHealth;   // of A, whose maximum is 3200
        double cd312;         // cooldown end of 312; B thinks at 1000
        int candidates;       // 0: no special move, no draw for it
        int chosen;
    };
    // The computer needs 750 of 1000 inner force before it considers a special move. A cooldown
    // ending at 1000 still excludes 312 when thinking at 1000, unlike the player's pick, which is
    // accepted at that very moment; 302 is then first in the list. A fifth of 3200 is 640, so 639
    // counts as weak and drops one candidate while 640 does not.
    const Case cases[] = {
        {"below three quarters", 749, 3200, 0, 0, 0},
        {"exactly three quarters", 750, 3200, 0, 3, 312},
        {"a cooldown ending now still cools", 750, 3200, 1000, 2, 302},
        {"a weak enemy is struck, not feinted", 750, 639, 0, 2, 312},
        {"exactly a fifth is no weak enemy", 750, 640, 0, 3, 312},
    };
    for (const Case& c : cases) {
        b().orderZhaoShi.clear();
        b().blue = c.blue;
        // Equal to the think time, so no gain is added and the row's inner force is compared
        // exactly.
        b().blueTime = 1000;
        for (FightGJ& g : b().AssembleOutKF) {
            g.cdFinish = 0;
            g.times = 3;
        }
        outKF(b(), 312).cdFinish = c.cd312;
        a().setHealth(c.enemyHealth, fight.driver->mask());
        // Leaves this row's draw at the front of the log. The scripted 0 takes the first
        // candidate, and the logged pair holds the number of candidates and the result.
        fight.rng->clearLog();
        fight.rng->script({0, 0});
        FightGJ* move = b().thinkAttackZhaoShi(*fight.driver, 1000, a());
        ASSERT_NE(move, nullptr) << c.what;
        if (c.candidates == 0) {
            EXPECT_EQ(move, &b().puTongGongJi) << c.what;
            continue;
        }
        EXPECT_EQ(fight.rng->draws().front(), std::make_pair(c.candidates, 0)) << c.what;
        EXPECT_EQ(move->gjId, c.chosen) << c.what;
        // Unlike a waiting pick of the player, the computer's choice is queued, paid for and
        // counted down from 3 to 2 in the same call.
        EXPECT_EQ(ids(b().orderZhaoShi), std::vector<int>({c.chosen})) << c.what;
        EXPECT_DOUBLE_EQ(b().blue, c.blue - move->blue) << c.what;
        EXPECT_EQ(move->times, 2) << c.what;
    }
}

TEST_F(Choice, MedicineFromTheBelt) {
    struct Case {
        const char* what;
        int slot;
        const char* reply;
        int m, f, f2;  // of the state record; m -1: none written
        double health, blue;
    };
    const Case cases[] = {
        {"health", 0, R"({"pos":0,"result":0})", 2, 400, 0, 2400, 500},
        {"inner force", 1, R"({"pos":1,"result":0})", 3, 300, 0, 2000, 800},
        {"both", 2, R"({"pos":2,"result":0})", 4, 250, 150, 2250, 650},
        {"empty slot", 3, R"({"result":1})", -1, 0, 0, 2000, 500},
        {"beyond the belt", 9, R"({"result":1})", -1, 0, 0, 2000, 500},
        {"no slot at all", -1, R"({"result":1})", -1, 0, 0, 2000, 500},
        {"goods that do nothing are used up", 4, R"({"pos":4,"result":0})", 3, 0, 0, 2000, 500},
    };
    for (const Case& c : cases) {
        a().props = {5001, 5002, 5003, 0, 5100};
        a().setHealth(2000, fight.driver->mask());
        a().blue = 500;
        fight.env.records.clear();
        Value reply = Value::object();
        a().userSelectProp(*fight.driver, c.slot, reply);
        EXPECT_EQ(reply.toCompactString(), c.reply) << c.what;
        EXPECT_DOUBLE_EQ(a().getHealth(), c.health) << c.what;
        EXPECT_DOUBLE_EQ(a().blue, c.blue) << c.what;
        // Leaving here also keeps slots -1 and 9 away from the array index further down.
        if (c.m < 0) {
            EXPECT_TRUE(fight.env.records.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(fight.env.records.size(), 1u) << c.what;
        const Value& r = fight.env.records[0];
        EXPECT_EQ(r["m"].asInt(), c.m) << c.what;
        EXPECT_EQ(r["f"].asInt(), c.f) << c.what;
        EXPECT_EQ(r.has("f2"), c.f2 != 0) << c.what;
        EXPECT_EQ(r["f2"].asInt(), c.f2) << c.what;
        // A second copy of the belt is needed because a successful use has already set the slot in
        // props to 0.
        const int belt[] = {5001, 5002, 5003, 0, 5100};
        EXPECT_EQ(r["i"].asInt(), belt[c.slot]) << c.what;
        EXPECT_EQ(r["d"].asInt(), c.slot) << c.what;
        EXPECT_EQ(a().props[c.slot], 0) << c.what;
    }
}

TEST_F(Choice, MedicineIsCappedAndBlockedOnlyByTotalHelplessness) {
    a().props = {5001, 5001};
    // The medicine restores 400, so 3000 would become 3400; the maximum of 3200 cuts it off.
    a().setHealth(3000, fight.driver->mask());
    Value reply = Value::object();
    a().userSelectProp(*fight.driver, 0, reply);
    EXPECT_DOUBLE_EQ(a().getHealth(), 3200);

    Buff stun;
    stun.id = 903;
    stun.drugOnly = true;
    a().buffs = {stun};
    reply = Value::object();
    // Health is already full at this point, and the medicine is still accepted.
    a().userSelectProp(*fight.driver, 1, reply);
    EXPECT_EQ(reply["result"].asInt(), 0);

    a().props = {5001};
    Buff still;
    still.id = 905;
    still.noOp = true;
    a().buffs = {still};
    reply = Value::object();
    a().userSelectProp(*fight.driver, 0, reply);
    EXPECT_EQ(reply.toCompactString(), R"({"desp":"由于中了定身,无法吃药","result":1})");
    EXPECT_EQ(a().props[0], 5001);
}

}  // namespace
}  // namespace vek::sfight::testing
