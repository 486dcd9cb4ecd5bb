// Special moves that the fight accepts are performed in the simulated duel: a weapon art picked
// with its weapon in hand, and two picks merged into a two-move combination.

#include <gtest/gtest.h>

#include <vector>

#include "SfightKit.h"

namespace vek::sfight::testing {
namespace {

struct Tap {
    double at;  // seconds after the duel began
    int cmd;
    int zid;
};

// Plays the duel at 60 frames a second with the player's taps until it ends (or 40 s).
void playTaps(Fight& fight, const std::vector<Tap>& taps) {
    int id = 10;
    size_t next = 0;
    for (int frame = 0; frame < 60 * 40 && fight.driver->status() == s_status_fighting; ++frame) {
        while (next < taps.size() && taps[next].at * 60 <= frame) {
            const Tap& t = taps[next++];
            fight.driver->toSimFightCmd(t.zid != 0 ? command(t.cmd, id++, "zid", t.zid) : command(t.cmd, id++));
        }
        fight.driver->onSimFightTick(1.0 / 60);
    }
}

const Value* replyTo(const Fight& fight, int id) {
    for (const auto& [n, reply] : fight.env.replies) {
        if (n == id) return &reply;
    }
    return nullptr;
}

// The time of the first special-move record of `move`, and of the player's first move record
// that performs it; -1 when there is none.
struct Performed {
    int announced = -1;
    int moved = -1;
};
Performed performedOf(const Fight& fight, int move) {
    Performed p;
    for (const Value& r : fight.env.records) {
        if (r["s"].asInt() == s_type_jueZhao && r["i"].asInt() == move && p.announced < 0) p.announced = r["t"].asInt();
        const bool playerMove = !r.has("s") && r["r"].asInt() == fight.driver->roleA().id;
        if (playerMove && r["i"].asInt() == move && p.moved < 0) p.moved = r["t"].asInt();
    }
    return p;
}

TEST(PerformedPicks, ASwordArtPickedWithASwordInHandIsPerformed) {
    Value reply = startReply("start_lose.json");  // the player holds a sword (weapon type 20)
    Json::Value& moves = reply.mutableJson()["role1"]["_AssembleOutKF"];
    Json::Value art = moves[0];
    art["_gjId"] = 311;
    art["_cdFinish"] = 0;
    moves.append(art);
    reply.mutableJson()["role1"]["_blue"] = 1000;
    Fight fight(99, reply);
    fight.load();
    ASSERT_EQ(fight.driver->roleA().weaponType, 20);
    const double blue = fight.driver->roleA().blue;

    playTaps(fight, {{0.5, 52, 311}, {0.6, 57, 0}});

    const Value* pick = replyTo(fight, 10);
    ASSERT_TRUE(pick);
    EXPECT_EQ((*pick)["result"].asInt(), 0) << pick->toCompactString();
    EXPECT_EQ((*pick)["zid"].asInt(), 311);
    EXPECT_LT((*pick)["blue"].asInt(), static_cast<int>(blue));  // its cost was paid
    const Performed p = performedOf(fight, 311);
    EXPECT_GE(p.announced, 0);
    EXPECT_GE(p.moved, 0);
    EXPECT_EQ(p.moved, p.announced);
    EXPECT_EQ(fight.driver->roleA().AssembleOutKF.back().gjId, 311);
    EXPECT_EQ(fight.driver->roleA().AssembleOutKF.back().times, art["_times"].asInt() - 1);
}

TEST(PerformedPicks, TwoPicksConfirmedTogetherArePerformedAsTheirCombination) {
    Value reply = startReply();
    reply.mutableJson()["role1"]["_blue"] = 1000;
    Fight fight(4242, reply);
    fight.load();

    // 301 and 303 also belong to the triple 352; the confirm settles for the pair 351.
    playTaps(fight, {{0.8, 52, 301}, {1.0, 52, 303}, {1.2, 57, 0}});

    for (int id : {10, 11}) {
        const Value* pick = replyTo(fight, id);
        ASSERT_TRUE(pick) << id;
        EXPECT_EQ((*pick)["result"].asInt(), 0) << pick->toCompactString();
    }
    EXPECT_EQ((*replyTo(fight, 11))["merge"].asInt(), 301);
    const Performed pair = performedOf(fight, 351);
    EXPECT_GE(pair.announced, 0);
    EXPECT_GE(pair.moved, 0);
    EXPECT_EQ(pair.moved, pair.announced);
    // Performed as one move: neither part runs on its own.
    EXPECT_LT(performedOf(fight, 301).moved, 0);
    EXPECT_LT(performedOf(fight, 303).moved, 0);
}

}  // namespace
}  // namespace vek::sfight::testing
