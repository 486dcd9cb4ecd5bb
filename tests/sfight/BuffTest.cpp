// Buff sums, buffs in time, health over time, refusals and the inner-force gain.

#include <gtest/gtest.h>

#include <algorithm>

#include "SfightKit.h"

namespace vek::sfight::testing {
namespace {

// Sets only the fields every buff needs; tests add the effects themselves. The duration is in
// seconds, while the times passed to addBuff and updateBuff are in milliseconds.
Buff makeBuff(int id, bool good, double seconds) {
    Buff b;
    b.id = id;
    b.good = good;
    b.duration = seconds;
    return b;
}

class Buffs : public ::testing::Test {
protected:
    // Drops what setting up the fight has recorded, so that tests can count records from zero.
    Buffs() { fight.env.records.clear(); }
    FRole& a() { return fight.a(); }
    FightDriver& driver() { return *fight.driver; }
    Fight fight;
};

TEST_F(Buffs, SumsOfTheRunningBuffs) {
    struct Case {
        const char* what;
        std::vector<Buff> buffs;
        double shanBi, dang, speed, waiFang, xue, reduction, blueSpeed;
    };
    Buff parry = makeBuff(1, true, 5);
    parry.count[role_Ge] = 300;
    parry.count[role_WaiFang] = 100;
    parry.count[role_Speed] = 20;
    Buff bleed = makeBuff(2, false, 5);
    bleed.xue = 40;
    bleed.huiNei = 0.5;
    Buff stun = makeBuff(3, false, 2);
    stun.drugOnly = true;
    Buff wall = makeBuff(4, true, 5);
    wall.teX[kj_jianShaoShangHai] = 10000;
    Buff over = makeBuff(5, true, 5);
    over.teX[kj_jianShaoShangHai] = 10001;
    Buff surge = makeBuff(6, true, 5);
    surge.huiNei = -0.5;
    // Inner force runs at 25 a second and is scaled by 1 - huiNei: 0.5 gives 12.5 and -0.5 gives
    // 37.5. A helpless fighter has three sums replaced by kHelpless, while the 100 from parry
    // stays. A reduction of exactly 10000 is kept, but 10001 or 2 × 10000 ends at 9999.
    const Case cases[] = {
        {"none", {}, 0, 0, 0, 0, 0, 0, 25},
        {"stat changes add", {parry, parry}, 0, 600, 40, 200, 0, 0, 25},
        {"bleeding slows inner force", {bleed}, 0, 0, 0, 0, -40, 0, 12.5},
        {"a negative share speeds it", {surge}, 0, 0, 0, 0, 0, 0, 37.5},
        {"helpless", {parry, stun}, kHelpless, kHelpless, kHelpless, 100, 0, 0, 0},
        {"exactly 10000 stays", {wall}, 0, 0, 0, 0, 0, 10000, 25},
        {"above 10000 stops at 9999", {over}, 0, 0, 0, 0, 0, 9999, 25},
        {"together past 10000", {wall, wall}, 0, 0, 0, 0, 0, 9999, 25},
    };
    for (const Case& c : cases) {
        // Setting the list directly bypasses addBuff, so the sums have to be refreshed by hand.
        a().buffs = c.buffs;
        a().updateBuffAffect();
        EXPECT_EQ(a().buff_shanBi, c.shanBi) << c.what;
        EXPECT_EQ(a().buff_dang, c.dang) << c.what;
        EXPECT_EQ(a().buff_speed, c.speed) << c.what;
        EXPECT_EQ(a().buff_waiFang, c.waiFang) << c.what;
        EXPECT_EQ(a().buff_xue, c.xue) << c.what;
        EXPECT_EQ(a().buff_jianShaoShangHai, c.reduction) << c.what;
        EXPECT_DOUBLE_EQ(a().blueSpeed, c.blueSpeed) << c.what;
    }
}

TEST_F(Buffs, SameIdReplacesTheRunningOneAtTheEnd) {
    a().addBuff(driver(), makeBuff(1, true, 5), 0);
    a().addBuff(driver(), makeBuff(2, false, 3), 500);
    a().addBuff(driver(), makeBuff(1, true, 5), 1000);
    ASSERT_EQ(a().buffs.size(), 2u);
    EXPECT_EQ(a().buffs[0].id, 2);
    EXPECT_EQ(a().buffs[1].id, 1);
    // The new run ends at 1000 + 5 × 1000. The old end at 5000 is gone with the old entry.
    EXPECT_DOUBLE_EQ(a().buffs[1].t, 6000);
    // Holds the earliest end in the list: 500 + 3000 of buff 2 comes before 6000.
    EXPECT_DOUBLE_EQ(a().lastBuffsTime, 3500);
    ASSERT_EQ(fight.env.records.size(), 3u);
    // "bfs" gives the seconds left at the record's time: (3500 - 1000) / 1000 = 2.5 for buff 2 and
    // the full 5 for buff 1.
    EXPECT_EQ(fight.env.records[2].toCompactString(), R"({"bf":[2,1],"bfs":[2.5,5.0],"r":10001,"s":12,"t":1000})");
}

TEST_F(Buffs, ExpiryRemovesEndedBuffsAndWritesTheList) {
    a().addBuff(driver(), makeBuff(1, true, 1), 0);
    a().addBuff(driver(), makeBuff(2, true, 2), 0);
    fight.env.records.clear();
    a().updateBuff(driver(), 1000);  // ends at 1000: not yet below it
    EXPECT_EQ(a().buffs.size(), 2u);
    a().updateBuff(driver(), 1001);
    ASSERT_EQ(a().buffs.size(), 1u);
    EXPECT_DOUBLE_EQ(a().lastBuffsTime, 2000);
    a().updateBuff(driver(), 2500);
    EXPECT_TRUE(a().buffs.empty());
    EXPECT_DOUBLE_EQ(a().lastBuffsTime, kNoTime);
    // The call at 1000 removed nothing and so wrote nothing. An emptied list is written too, as it
    // tells the replay that the last buff has gone.
    ASSERT_EQ(fight.env.records.size(), 2u);
    EXPECT_EQ(fight.env.records[1].toCompactString(), R"({"bf":[],"bfs":[],"r":10001,"s":12,"t":2500})");
}

TEST_F(Buffs, RemovalByKind) {
    Buff parry = makeBuff(1, true, 5);
    parry.count[role_Ge] = 10;
    Buff dodge = makeBuff(2, true, 5);
    dodge.count[role_Shan] = 10;
    Buff bad = makeBuff(3, false, 5);
    struct Case {
        int kind;
        std::vector<int> left;
    } cases[] = {{rm_bad, {1, 2}}, {rm_geDang, {2, 3}}, {rm_duoShan, {1, 3}}, {rm_good, {3}}};
    // rm_geDang and rm_duoShan pick buffs by the stat they change, role_Ge and role_Shan; rm_bad
    // and rm_good go by the good flag alone.
    for (const Case& c : cases) {
        // Filled anew for each kind, because the removal before has thinned out the list.
        a().buffs = {parry, dodge, bad};
        a().removeBuff(driver(), c.kind, 0);
        std::vector<int> left;
        for (const Buff& b : a().buffs) left.push_back(b.id);
        EXPECT_EQ(left, c.left) << c.kind;
    }
}

TEST_F(Buffs, BleedingStopsAtOneAndHealingHasNoCap) {
    Buff bleed = makeBuff(2, false, 60);
    bleed.xue = 5;
    a().addBuff(driver(), bleed, 0);
    a().setHealth(3, driver().mask());
    fight.env.records.clear();
    a().updateHealth(driver(), 1000);  // not more than a second since the last change
    EXPECT_DOUBLE_EQ(a().getHealth(), 3);
    a().updateHealth(driver(), 1001);
    // 3 - 5 would be -2, but bleeding never kills: health stops at 1.
    EXPECT_DOUBLE_EQ(a().getHealth(), 1);
    a().updateHealth(driver(), 2500);
    EXPECT_DOUBLE_EQ(a().getHealth(), 1);
    // The call at 2500 found health at 1 already and wrote nothing. The one record names the full
    // 5 of the buff, not the 2 that were really lost.
    ASSERT_EQ(fight.env.records.size(), 1u);
    EXPECT_EQ(fight.env.records[0]["f"].asInt(), -5);
    EXPECT_EQ(fight.env.records[0]["m"].asInt(), 5);

    Buff heal = makeBuff(6, true, 60);
    // A negative xue heals.
    heal.xue = -30;
    a().buffs = {heal};
    a().updateBuffAffect();
    a().setHealth(a().maxHealth, driver().mask());
    a().updateHealth(driver(), 4000);
    EXPECT_DOUBLE_EQ(a().getHealth(), a().maxHealth + 30);
}

// A bleed record shows the bars as of its own time: a blow already dealt but stamped later is
// not in it yet, and the inner force is brought up to that time. The fight itself is unchanged.
TEST_F(Buffs, ABleedRecordShowsTheBarsAsOfItsOwnTime) {
    Buff bleed = makeBuff(2, false, 60);
    bleed.xue = 40;
    a().addBuff(driver(), bleed, 0);
    FRole& attacker = fight.b();
    // Records hold whole numbers, so the comparison starts from the truncated value.
    const int health = static_cast<int>(a().getHealth());
    a().blue = 100;
    a().blueTime = 0;
    const double speed = a().blueSpeed;
    ASSERT_GT(speed, 0);
    fight.env.records.clear();

    // The damage comes off the real health at once, though its stamp lies ahead of the bleeding
    // that is worked out next.
    a().damage(driver(), attacker, attacker.AssembleOutKF.front(), 2500, false, false, 100);  // a hit ahead
    const int blow = health - static_cast<int>(a().getHealth());
    // Makes sure that the blow is large enough to be told apart from one bleed of 40.
    ASSERT_GT(blow, 40);
    a().updateHealth(driver(), 1500);
    const Value early = fight.env.records.back();
    EXPECT_EQ(early["m"].asInt(), m_overTime);
    EXPECT_EQ(early["t"].asInt(), 1500);
    EXPECT_EQ(early["f"].asInt(), -40);
    EXPECT_EQ(early["h"].asInt(), health - 40) << "the blow stamped 2500 is not in it";
    // 1.5 s have passed since blueTime 0. At a speed of 25 that adds 37.5 to the 100, recorded as
    // 137.
    EXPECT_EQ(early["b"].asInt(), static_cast<int>(std::min(a().maxBlue, 100 + 1.5 * speed)));
    EXPECT_EQ(static_cast<int>(a().getHealth()), health - blow - 40);

    a().updateHealth(driver(), 2600);  // past the blow: now it is in
    EXPECT_EQ(fight.env.records.back()["t"].asInt(), 2600);
    // Two bleeds of 40 by now, plus the blow, whose time 2500 has passed. With that, nothing is
    // left to hold back in laterChanges.
    EXPECT_EQ(fight.env.records.back()["h"].asInt(), health - blow - 80);
    EXPECT_TRUE(a().laterChanges.empty());
}

TEST_F(Buffs, RefusalTextsNameTheFirstBuffInTheWay) {
    struct Case {
        const char* what;
        bool noSkill, drugOnly, noOp;
        const char* skill;
        const char* drug;
    } cases[] = {
        {"no skill", true, false, false, "由于中了封脉,无法施展技能", nullptr},
        {"medicine only", false, true, false, "由于中了封脉,无法施展技能", nullptr},
        {"nothing at all", false, false, true, "由于中了封脉,无法施展技能", "由于中了封脉,无法吃药"},
        {"harmless", false, false, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        Buff b = makeBuff(904, false, 5);
        b.noSkill = c.noSkill;
        b.drugOnly = c.drugOnly;
        b.noOp = c.noOp;
        // Buff 901 blocks nothing and stands first, so the text must skip it and name 904.
        a().buffs = {makeBuff(901, true, 5), b};
        const auto skill = a().canSkill(driver().tables());
        const auto drug = a().canDrug(driver().tables());
        // "none" stands for an empty result, which means that the action is allowed.
        EXPECT_EQ(skill.value_or("none"), c.skill ? c.skill : "none") << c.what;
        EXPECT_EQ(drug.value_or("none"), c.drug ? c.drug : "none") << c.what;
    }
}

TEST_F(Buffs, InnerForceIsBroughtUpToATimeAndCapped) {
    a().blue = 500;
    a().blueTime = 0;
    a().updateBlue(2000);
    // 2 s at 25 a second add 50.
    EXPECT_DOUBLE_EQ(a().blue, 550);
    a().updateBlue(1000);  // a blow stamped earlier lowers it again
    EXPECT_DOUBLE_EQ(a().blue, 525);
    a().updateBlue(100000);
    // 99 s more would add 2475 to the 525, but the sum stops at the fighter's maximum of 1000.
    EXPECT_DOUBLE_EQ(a().blue, 1000);
}

// The stored form is mixed with random numbers, yet reading it must give back the exact value,
// fractions and negatives included, both after construction and after setInt.
TEST(VekQulInt, KeepsItsValueMasked) {
    SeededRandom rng(3);
    VekQulInt n(41.5, rng);
    EXPECT_DOUBLE_EQ(n.getInt(), 41.5);
    n.setInt(-7, rng);
    EXPECT_DOUBLE_EQ(n.getInt(), -7);
}

TEST(SeededRandom, StaysInRangeAndReplaysFromItsSeed) {
    SeededRandom a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        // Runs through the limits 1 to 37; with 1 the only valid result is 0.
        const int n = 1 + i % 37;
        const int x = a.getRandom(n);
        ASSERT_GE(x, 0);
        ASSERT_LT(x, n);
        // Both generators draw once in each round with the same limit. A draw by just one of them
        // would put the two out of step.
        ASSERT_EQ(x, b.getRandom(n));
        // The short circuit stops drawing from c after the first difference, which does no harm,
        // as one difference is enough.
        differs = differs || x != c.getRandom(n);
    }
    EXPECT_TRUE(differs);
    // A limit of 0 or below gives 0, so a caller with an empty range needs no check against a
    // division by zero.
    EXPECT_EQ(a.getRandom(0), 0);
    EXPECT_EQ(a.getRandom(-5), 0);
}

}  // namespace
}  // namespace vek::sfight::testing
