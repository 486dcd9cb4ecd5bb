// Each path of a strike, with the exact sequence of draws it makes and the records it writes.
// Unless a test says otherwise the player's fighter (A, bare-handed) stands at 0 in an idle
// move launched at 0, the opponent (B, blade) at 100 facing left in its idle move, and A
// strikes at 600, when B's idle move reaches its only key point.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "SfightKit.h"

namespace vek::sfight::testing {
namespace {

using Draws = std::vector<std::pair<int, int>>;

std::shared_ptr<const FightTables> tablesWith(const std::function<void(Json::Value&)>& change) {
    Value bundle = fixtureBundle();
    change(bundle.mutableJson());
    return tablesFrom(bundle).tables;
}

class Strike : public ::testing::Test {
protected:
    explicit Strike(std::shared_ptr<const FightTables> tables = fixtureTables()) : fight(7, startReply(), tables) {
        fight.load();
        const FightTables& t = fight.driver->tables();
        Fight::place(a(), 0, t.daiJiNoWeapon[0], 0, false);
        Fight::place(b(), 100, t.daiJiWeapon[0], 0, true);
        a().currentSpeed = a().speed;
        b().currentSpeed = b().speed;
        fight.env.records.clear();
        fight.rng->clearLog();
    }

    FRole& a() { return fight.a(); }
    FRole& b() { return fight.b(); }
    const FightTables& tables() { return fight.driver->tables(); }
    void strike(std::vector<int> script, double t = 600) {
        fight.rng->script(std::move(script));
        a().selectAttackZhaoShi(*fight.driver, b(), t);
    }
    const Draws& draws() { return fight.rng->draws(); }
    const std::vector<Value>& records() { return fight.env.records; }
    void queue(int gjId) {
        for (FightGJ& g : a().AssembleOutKF)
            if (g.gjId == gjId) a().orderZhaoShi.push_back(&g);
    }
    FightGJ& outKF(FRole& role, int gjId) {
        for (FightGJ& g : role.AssembleOutKF)
            if (g.gjId == gjId) return g;
        throw std::logic_error("no such move");
    }

    Fight fight;
};

// What a plain strike of quan_1 deals: (320^2 / 470 + 220^2 / 360) at the middle of the spread.
const double kPlain = 320.0 * 320.0 / 470.0 + 220.0 * 220.0 / 360.0;

Value move(int r, const char* name, int id, int t, int x, int f, int ft = 0) {
    Value v = Value::object();
    v.set("r", r);
    v.set("a", name);
    v.set("i", id);
    v.set("e", 0);
    v.set("t", t);
    v.set("f", f);
    v.set("x", x);
    if (ft) v.set("ft", ft);
    v.set("n", 0);
    return v;
}

TEST_F(Strike, HitLandsWithStanceReactionAndDamage) {
    // strike 6001, hit, no parry, no critical, reaction 7001, stance 3002, spread 10, token 5:3
    strike({0, 0, 99, 99, 0, 0, 10, 5, 3});
    EXPECT_EQ(draws(), (Draws{{2, 0}, {100, 0}, {100, 99}, {100, 99}, {2, 0}, {1, 0}, {21, 10}, {68, 5}, {100, 3}}));
    ASSERT_EQ(records().size(), 4u);
    EXPECT_EQ(records()[0], move(10001, "quan_1", 6001, 600, 0, 0));
    EXPECT_EQ(records()[1], move(20001, "yubei_bing", 3002, 800, 100, 1));  // at the place struck
    EXPECT_EQ(records()[2], move(20001, "shouji_1", 7001, 920, 100, 1));    // after the stance
    const Value& state = records()[3];
    EXPECT_EQ(state["s"].asInt(), 11);
    EXPECT_EQ(state["t"].asInt(), 800);  // the blow lands at the attack time
    EXPECT_EQ(state["f"].asInt(), static_cast<int>(kPlain));
    EXPECT_EQ(state["h"].asInt(), static_cast<int>(3000 - kPlain));
    EXPECT_EQ(state["b"].asInt(), 724);  // inner force brought up to the blow: 700 + 0.8 s * 30
    EXPECT_EQ(state["m"].asInt(), 0);
    EXPECT_DOUBLE_EQ(a().currentSpeed, 110 * 0.62);
    EXPECT_DOUBLE_EQ(b().currentSpeed, 100);
    EXPECT_EQ(fight.driver->attackToken(), 0);
}

TEST_F(Strike, MissDodgesBreaksOffAndRedrawsTheToken) {
    // strike 6001, miss, dodge variant 1 of 3, token 4:9
    strike({0, 99, 1, 4, 9});
    EXPECT_EQ(draws(), (Draws{{2, 0}, {100, 99}, {3, 1}, {110, 4}, {100, 9}}));
    ASSERT_EQ(records().size(), 3u);
    EXPECT_EQ(records()[0], move(10001, "quan_1", 6001, 600, 0, 0));
    // The turned variant of the backward dodge, 133 ms before the blow, with the miss text.
    EXPECT_EQ(records()[1], move(20001, "shan_hou", 9001, 667, 100, 0, 1));
    // The break move at the break point: 200 ms in, 15 ahead.
    EXPECT_EQ(records()[2], move(10001, "zhongduan", 6901, 800, 15, 0));
    EXPECT_DOUBLE_EQ(b().getHealth(), 3000);
    EXPECT_DOUBLE_EQ(a().currentSpeed, 110);
    EXPECT_EQ(fight.driver->attackToken(), 1);
}

TEST_F(Strike, ParriedDealsHalfOfTheFirstBlowOnly) {
    // strike 6002 (two blows), hit, parried, no critical, parry 8002, stance 3002, spread 20, token 1:1
    strike({1, 0, 0, 99, 0, 0, 20, 1, 1});
    EXPECT_EQ(draws(), (Draws{{2, 1}, {100, 0}, {100, 0}, {100, 99}, {1, 0}, {1, 0}, {21, 20}, {68, 1}, {100, 1}}));
    ASSERT_EQ(records().size(), 4u);
    EXPECT_EQ(records()[0], move(10001, "quan_2", 6002, 600, 0, 0));
    EXPECT_EQ(records()[1], move(20001, "yubei_bing", 3002, 617, 100, 1));
    EXPECT_EQ(records()[2], move(20001, "gedang_bing", 8002, 737, 100, 1, 2));
    const double blow = kPlain * 0.5 * 1.1 * 0.4;
    EXPECT_EQ(records()[3]["t"].asInt(), 750);
    EXPECT_EQ(records()[3]["f"].asInt(), static_cast<int>(blow));
    EXPECT_NEAR(b().getHealth(), 3000 - blow, 1e-9);
    EXPECT_EQ(fight.driver->attackToken(), 0);  // equal draws give the token to the player
}

TEST_F(Strike, CriticalMidMoveStopsTheDefenderAndDealsEveryBlow) {
    // B is stepping toward A: struck before the step's end it stops, and 6002 (with "_isDj")
    // puts it in a stance where it was struck.
    Fight::place(b(), 100, moveById(tables(), 2001), 600, true);
    // strike 6002, hit, no parry, critical, reaction 7002, stance, spread 10, token 0:0
    strike({1, 0, 99, 0, 1, 0, 10, 0, 0});
    EXPECT_EQ(draws(), (Draws{{2, 1}, {100, 0}, {100, 99}, {100, 0}, {2, 1}, {1, 0}, {21, 10}, {68, 0}, {100, 0}}));
    ASSERT_EQ(records().size(), 6u);
    EXPECT_EQ(records()[0], move(10001, "quan_2", 6002, 600, 0, 0, 3));
    EXPECT_EQ(records()[1].toCompactString(), R"({"r":20001,"s":1,"t":600})");
    EXPECT_EQ(records()[2], move(20001, "yubei_bing", 3002, 750, 70, 1));
    EXPECT_EQ(records()[3], move(20001, "shouji_2", 7002, 870, 70, 1));
    const double total = kPlain * 1.5;
    EXPECT_EQ(records()[4]["t"].asInt(), 750);
    EXPECT_EQ(records()[4]["f"].asInt(), static_cast<int>(total * 0.4));
    EXPECT_EQ(records()[5]["t"].asInt(), 950);
    EXPECT_EQ(records()[5]["f"].asInt(), static_cast<int>(total * 0.6));
    EXPECT_EQ(records()[5]["h"].asInt(), static_cast<int>(3000 - total));
}

TEST_F(Strike, OutOfReachStepsTowardTheTargetWithoutTesting) {
    Fight::place(b(), 400, tables().daiJiWeapon[0], 0, true);
    // strike 6001; no step lands within its reach, so the third reserve (2004) is drawn
    strike({0, 2});
    EXPECT_EQ(draws(), (Draws{{2, 0}, {3, 2}}));
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(records()[0], move(10001, "dabu", 2004, 600, 0, 0));
    EXPECT_EQ(a().pMoveDestZhaoShi, &a().puTongGongJi);
    EXPECT_DOUBLE_EQ(a().currentSpeed, 110);
    // The next choice is the target itself, with no draw.
    fight.rng->clearLog();
    EXPECT_EQ(a().thinkAttackZhaoShi(*fight.driver, 1000, b()), &a().puTongGongJi);
    EXPECT_TRUE(draws().empty());
}

TEST_F(Strike, FakeMoveStrikesNobodyAndKeepsTheToken) {
    Fight::place(b(), 900, tables().daiJiWeapon[0], 0, true);  // far out of any reach
    outKF(a(), 302).cdFinish = 0;
    a().addBuff(*fight.driver, *outKF(b(), 312).kjBuff, 0);  // bleeding
    queue(302);
    fight.env.records.clear();
    const int token = fight.driver->attackToken();
    // clears the user's harmful buffs: 10 < 6000
    strike({10});
    EXPECT_EQ(draws(), (Draws{{10000, 10}}));
    ASSERT_EQ(records().size(), 5u);
    EXPECT_EQ(records()[0].toCompactString(), R"({"i":302,"s":22,"t":600})");
    EXPECT_EQ(records()[1]["i"].asInt(), 302);
    EXPECT_EQ(records()[2]["bf"].toCompactString(), "[902,906]");
    EXPECT_EQ(records()[3]["bf"].toCompactString(), "[906]");
    EXPECT_EQ(records()[4]["m"].asInt(), 0);
    EXPECT_TRUE(a().orderZhaoShi.empty());
    EXPECT_DOUBLE_EQ(outKF(a(), 302).usedTimes.getInt(), 1);
    EXPECT_DOUBLE_EQ(outKF(a(), 302).cdFinish, 6600);
    EXPECT_DOUBLE_EQ(b().getHealth(), 3000);
    EXPECT_EQ(fight.driver->attackToken(), token);
}

TEST_F(Strike, SpecialStrikeRemovesAndPutsOnBuffsDrawsLifeAndSplitsBlows) {
    b().addBuff(*fight.driver, *outKF(b(), 302).selfBuff, 0);  // the parry buff
    a().setHealth(2000, fight.driver->mask());
    queue(301);
    fight.env.records.clear();
    // hit, no parry, no critical, reaction 7001, stance, remove good (10 < 40), keep parry and
    // dodge buffs, bleeding on (20 < 60), spread 10, token 3:7
    strike({0, 99, 99, 0, 0, 10, 99, 99, 20, 10, 3, 7});
    EXPECT_EQ(draws(), (Draws{{100, 0}, {100, 99}, {100, 99}, {2, 0}, {1, 0}, {100, 10}, {100, 99}, {100, 99},
                              {100, 20}, {21, 10}, {68, 3}, {100, 7}}));
    // The buff went before the blow, so it did not soften it.
    const double total = 534.0 * 534.0 / 684.0 + 384.0 * 384.0 / 524.0;
    std::vector<std::string> got;
    for (const Value& r : records()) got.push_back(r.toCompactString());
    ASSERT_EQ(got.size(), 11u);
    EXPECT_EQ(got[0], R"({"i":301,"s":22,"t":600})");
    EXPECT_EQ(records()[1]["a"].asString(), "jz_301");
    EXPECT_EQ(records()[1]["e"].asInt(), 1);
    EXPECT_EQ(records()[2]["m"].asInt(), 0);  // bars after the special move
    EXPECT_EQ(records()[3]["a"].asString(), "yubei_bing");
    EXPECT_EQ(records()[4]["a"].asString(), "shouji_1");
    EXPECT_EQ(got[5], R"({"bf":[],"bfs":[],"r":20001,"s":12,"t":850})");
    EXPECT_EQ(got[6], R"({"bf":[902],"bfs":[5.0],"r":20001,"s":12,"t":850})");
    EXPECT_EQ(records()[7]["r"].asInt(), 10001);
    EXPECT_EQ(records()[7]["m"].asInt(), 2);
    EXPECT_EQ(records()[7]["f"].asInt(), static_cast<int>(total * 0.08));
    EXPECT_EQ(records()[7]["h"].asInt(), static_cast<int>(2000 + total * 0.08));
    const int times[] = {850, 1050, 1250};
    const double shares[] = {0.5, 0.3, 0.2};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(records()[8 + k]["t"].asInt(), times[k]);
        EXPECT_EQ(records()[8 + k]["m"].asInt(), 1);
        EXPECT_EQ(records()[8 + k]["f"].asInt(), static_cast<int>(total * shares[k]));
    }
    EXPECT_NEAR(b().getHealth(), 3000 - total, 1e-6);
    EXPECT_TRUE(a().orderZhaoShi.empty());
    EXPECT_DOUBLE_EQ(outKF(a(), 301).usedTimes.getInt(), 1);
    EXPECT_EQ(fight.driver->attackToken(), 1);
}

TEST_F(Strike, KnockDownRestoresTheAttackersHoldAndTheFallenGetsUp) {
    // B strikes A with 6202, whose reactions include the knock-down 7003.
    Fight::place(a(), 0, tables().daiJiNoWeapon[0], 0, false);
    Fight::place(b(), 100, tables().daiJiWeapon[0], 0, true);
    fight.rng->script({1, 0, 99, 99, 2, 10, 0, 0});
    b().selectAttackZhaoShi(*fight.driver, a(), 600);
    // No stance: the attack data has "_sj_style".
    EXPECT_EQ(draws(), (Draws{{2, 1}, {100, 0}, {100, 99}, {100, 99}, {3, 2}, {21, 10}, {110, 0}, {100, 0}}));
    EXPECT_DOUBLE_EQ(b().currentSpeed, 100);
    EXPECT_EQ(records()[1], move(10001, "daodi", 7003, 900, 0, 0));
    EXPECT_DOUBLE_EQ(a().getFinishTime(), 1700);

    fight.driver->onDead(a());  // A thinks next, when it lies at the end of its reaction
    fight.env.records.clear();
    fight.run(1.8);
    ASSERT_FALSE(records().empty());
    EXPECT_EQ(records()[0], move(10001, "qishen", 4001, 1700, -60, 0));  // up where the fall ended
}

TEST_F(Strike, FighterKilledWhileLyingLeavesLaterWithoutADeathMove) {
    fight.rng->script({1, 0, 99, 99, 2, 10, 0, 0});
    b().selectAttackZhaoShi(*fight.driver, a(), 600);
    a().setHealth(0, fight.driver->mask());
    fight.driver->onDead(a());
    fight.env.records.clear();
    fight.run(3);
    ASSERT_EQ(fight.driver->status(), s_status_ending);
    EXPECT_EQ(fight.driver->aIsWin(), -1);
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(records()[0].toCompactString(), R"({"r":10001,"s":3,"t":2500})");
}

TEST_F(Strike, HelplessDefenderIsAlwaysHitAndNeverParries) {
    Buff stun;
    stun.id = 903;
    stun.duration = 2;
    stun.drugOnly = true;
    b().addBuff(*fight.driver, stun, 0);
    fight.rng->clearLog();
    // the hit draw of 99 still hits; no parry draw; the token goes to A without draws
    strike({0, 99, 99, 0, 0, 10});
    EXPECT_EQ(draws(), (Draws{{2, 0}, {100, 99}, {100, 99}, {2, 0}, {1, 0}, {21, 10}}));
    EXPECT_LT(b().getHealth(), 3000);
    EXPECT_EQ(fight.driver->attackToken(), 0);
}

TEST_F(Strike, EachHitInARowWeakensTheHoldOnTheToken) {
    strike({0, 0, 99, 99, 0, 0, 10, 0, 0});
    Fight::place(b(), 100, tables().daiJiWeapon[0], 600, true);
    strike({0, 0, 99, 99, 0, 0, 10, 0, 0}, 1200);
    EXPECT_DOUBLE_EQ(a().currentSpeed, 110 * 0.62 * 0.62);
    EXPECT_EQ(draws()[draws().size() - 2], std::make_pair(42, 0));  // 110 * 38.44 %, the fraction dropped
}

TEST_F(Strike, StepLandingExactlyAtEitherEndOfTheRangeIsACandidate) {
    // From 0 toward B at e, the steps land 60 (forward), -50 (back), 220 (the jump, which must
    // cross B) and 120 (the big step) ahead; a candidate lands 40 to 130 from B.
    struct Case {
        double enemy;
        int candidates;
    } cases[] = {
        {180, 3},  // the jump lands exactly 40 from B
        {181, 2},  // 39: neither a candidate nor a reserve
        {190, 2},  // the forward step lands exactly 130 from B
        {191, 1},  // 131: a reserve now
    };
    for (const Case& c : cases) {
        Fight::place(a(), 0, tables().daiJiNoWeapon[0], 0, false);
        Fight::place(b(), c.enemy, tables().daiJiWeapon[0], 0, true);
        a().lastGjId = 6002;
        fight.rng->clearLog();
        strike({0, 0});  // quan_1: range 40 to 130
        ASSERT_EQ(draws().size(), 2u) << c.enemy;
        EXPECT_EQ(draws()[1].first, c.candidates) << c.enemy;
    }
}

TEST_F(Strike, WeaponWithOneStrikeDrawsItOnceEachTime) {
    a().weaponType = 20;  // the sword has the single strike 6101
    fight.rng->script({0, 0});
    EXPECT_EQ(a().thinkAttackZhaoShi(*fight.driver, 600, b())->gjZhaoShi->id, 6101);
    EXPECT_EQ(a().thinkAttackZhaoShi(*fight.driver, 900, b())->gjZhaoShi->id, 6101);
    EXPECT_EQ(draws(), (Draws{{1, 0}, {1, 0}}));
}

TEST_F(Strike, OrdinaryStrikeIsDrawnAmongThoseOtherThanTheLast) {
    a().lastGjId = 6001;
    fight.rng->script({0});
    EXPECT_EQ(a().thinkAttackZhaoShi(*fight.driver, 600, b())->gjZhaoShi->id, 6002);
    EXPECT_EQ(draws(), (Draws{{1, 0}}));
}

TEST_F(Strike, WeaponWithoutStrikesIdlesInstead) {
    a().weaponType = 99;
    strike({0});
    EXPECT_EQ(draws(), (Draws{{1, 0}}));
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(records()[0]["a"].asString(), "daiji_bing");
}

class StrikeWithOneStep : public Strike {
protected:
    StrikeWithOneStep()
        : Strike(tablesWith([](Json::Value& b) {
              Json::Value forward = b["yidong"][0];
              b["yidong"] = Json::arrayValue;
              b["yidong"].append(forward);
          })) {}
};

TEST_F(StrikeWithOneStep, NoStepFitsSoTheTargetIsGivenUp) {
    Fight::place(b(), 30, tables().daiJiWeapon[0], 0, true);  // too close for quan_1
    // strike 6001; the only step would cross B, so A idles (idle 1003)
    strike({0, 1});
    EXPECT_EQ(draws(), (Draws{{2, 0}, {2, 1}}));
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(records()[0]["a"].asString(), "daiji_quan_2");
    EXPECT_FALSE(a().isMovingForAttack());
}

class StrikeAtTheEdge : public Strike {
protected:
    StrikeAtTheEdge()
        : Strike(tablesWith([](Json::Value& b) {
              Json::Value& strike = b["basezhaoshi"]["0"][0];
              Json::Value back = strike["_duoShanZhaoShiList"][0];
              back["_faceToFace"] = true;
              strike["_duoShanZhaoShiList"] = Json::arrayValue;
              strike["_duoShanZhaoShiList"].append(back);
          })) {}
};

TEST_F(StrikeAtTheEdge, DodgeMustLandStrictlyInsideTheFightLine) {
    struct Case {
        double defender;
        bool dodges;
    } cases[] = {{1409, true}, {1410, false}, {1450, false}};
    for (const Case& c : cases) {
        Fight::place(a(), c.defender - 100, tables().daiJiNoWeapon[0], 0, false);
        Fight::place(b(), c.defender, tables().daiJiWeapon[0], 0, true);
        fight.env.records.clear();
        fight.rng->clearLog();
        a().lastGjId = 0;
        strike({0, 99, 0, 0, 0});
        const size_t dodgeDraws = c.dodges ? 1 : 0;
        EXPECT_EQ(draws().size(), 4 + dodgeDraws) << c.defender;
        bool missText = false;
        for (const Value& r : records()) missText = missText || r["ft"].asInt() == 1;
        EXPECT_EQ(missText, c.dodges) << c.defender;
    }
}

}  // namespace
}  // namespace vek::sfight::testing
