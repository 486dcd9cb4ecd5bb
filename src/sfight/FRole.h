#pragma once
// A fighter of the simulated duel: stats, equipped moves, belt, buffs, health and inner force,
// and the rules by which it chooses, starts and performs moves. The two fighters of a fight
// refer to each other by index; `fight` is the driver that runs them.

#include <optional>
#include <string>
#include <vector>

#include "host/base/Value.h"
#include "sfight/Buff.h"
#include "sfight/FightGJ.h"
#include "sfight/FightRules.h"
#include "sfight/FightTables.h"
#include "sfight/HitPoint.h"
#include "sfight/VekQulInt.h"
#include "sfight/ZhaoShiEntity.h"

namespace vek::sfight {

class FightDriver;

// Kinds of removeBuff.
inline constexpr int rm_bad = 0;
inline constexpr int rm_geDang = 1;
inline constexpr int rm_duoShan = 2;
inline constexpr int rm_good = 3;

// Reach of a step when no attack is given; the least distance of a reserve step.
inline constexpr double s_suitableRange_min = 50;
inline constexpr double s_suitableRange_max = 140;
// A dodge must land strictly inside (-s_limit, s_limit).
inline constexpr double s_limit = 1500;

struct FRole {
    FRole() = default;
    FRole(const FRole&) = delete;
    FRole& operator=(const FRole&) = delete;

    // ---- identity and stats
    int id = 1;
    int index = 0;  // 0 the player's fighter, 1 the opponent
    double lev = 0;
    bool isAI = false;
    int weaponType = 0;
    int weaponId = 0;
    int innerLevel = 0;
    double maxHealth = 0, maxBlue = 0, blueSpeedBase = 0;
    double waiGong = 0, neiGong = 0, waiFang = 0, neiFang = 0;
    double zhong = 0, shanBi = 0, bao = 0, shou = 0, dang = 0, po = 0, speed = 0;

    // ---- bars
    VekQulInt health;
    double blue = 0;       // inner force
    double blueTime = 0;   // fight time up to which `blue` is brought
    double blueSpeed = 0;  // inner force gained per second now
    double currentSpeed = 0;

    // ---- moves
    double x = 0;                    // position at the start of the running move
    ZhaoShiEntity pCurrentZhaoShi;   // no move runs while its data is null
    FightGJ* pMoveDestZhaoShi = nullptr;
    std::vector<FightGJ> AssembleOutKF;
    std::vector<FightGJ> AssembleAdOutKF;
    FightGJ puTongGongJi;
    int lastGjId = 0;
    std::vector<FightGJ*> preOrderZhaoShi;
    std::vector<FightGJ*> orderZhaoShi;
    std::vector<int> props;

    // ---- buffs
    std::vector<Buff> buffs;
    double buff_waiGong = 0, buff_neiGong = 0, buff_waiFang = 0, buff_neiFang = 0;
    double buff_bao = 0, buff_shanBi = 0, buff_zhong = 0, buff_dang = 0, buff_shou = 0, buff_po = 0;
    double buff_speed = 0, buff_blueSpeedBase = 0, buff_xue = 0;
    double buff_jianShaoNeiGongShangHai = 0, buff_jianShaoWaiGongShangHai = 0, buff_jianShaoShangHai = 0;
    double lastBuffsTime = kNoTime;
    double lastlaunchTime = kNoTime;
    double lastXueTime = 0;
    // Changes already made to the bars but stamped after the fight time they were made at (the
    // blows of a move chosen ahead of its hits): a record of an earlier time leaves them out.
    struct LaterChange {
        double t = 0;               // the time the change is stamped with
        double health = 0;          // what it added to the health
        double blue = 0;            // what it added to the inner force, its recovery included
        double blueTimeBefore = 0;  // `blueTime` before it
    };
    std::vector<LaterChange> laterChanges;

    // ---- assembly
    // Fills the fighter from its record. Equipped moves without attack data or without a cost
    // are refused; each refusal adds a line to `warnings`.
    void AssembleRole(ValueRef record, const FightTables& tables, FightRandom& mask,
                      std::vector<std::string>& warnings);

    // ---- bars and buffs
    double getHealth() const { return health.getInt(); }
    void setHealth(double value, FightRandom& mask) { health.setInt(value, mask); }
    // Brings the inner force up to fight time t (lowers it when t lies before `blueTime`).
    void updateBlue(double t);
    void updateBuffAffect();
    void updateBuff(FightDriver& fight, double t);
    void addBuff(FightDriver& fight, const Buff& buff, double t);
    void removeBuff(FightDriver& fight, int kind, double t);
    void updateHealth(FightDriver& fight, double t);
    // Keeps a change stamped at t when t lies after the fight's present time.
    void noteLater(const FightDriver& fight, double t, double healthAdded, double blueAdded, double blueTimeBefore);
    // The bars as of fight time t, leaving out the changes stamped later.
    double healthAt(double t) const;
    double blueAt(double t) const;
    std::optional<std::string> canSkill(const FightTables& tables) const;
    std::optional<std::string> canDrug(const FightTables& tables) const;
    bool isHelpless() const { return buff_speed <= kHelplessMark; }

    // ---- the strike's damage
    double damage(FightDriver& fight, FRole& attacker, const FightGJ& move, double damageTime, bool parried,
                  bool critical, double percent);
    void damageSegment(FightDriver& fight, const FightGJ& move, double time, double total, double percent);

    // ---- starting a move
    void setZhaoShiEntity_6(FightDriver& fight, double launch, const ZhaoShi* data, bool flip, const FightGJ* gj,
                            int floatText, int noScreenEffect);
    void setZhaoShiEntity_2(FightDriver& fight, const ZhaoShiEntity& entity, int floatText);
    void setZhaoShiEntity_4(FightDriver& fight, double launch, const ZhaoShi* data, bool flip, double position);

    // ---- choices the driver makes
    void selectDaiJiZhaoShi(FightDriver& fight, FRole& enemy, double t);
    void selectAttackZhaoShi(FightDriver& fight, FRole& enemy, double t);
    void selectHuiFuZhaoShi(FightDriver& fight, double t);
    bool dead(FightDriver& fight, double t, FRole& enemy);

    // ---- steps of the strike
    void selectDaiJiOrYiDongZhaoShi(FightDriver& fight, FRole& enemy, double t, const FightGJ* attack);
    void implementAttack(FightDriver& fight, FightGJ& move, bool flip, double launch, bool missed, bool parried,
                         bool critical);
    void selectDuoShanZhaoShi(FightDriver& fight, FRole& attacker);
    void selectGeDangZhaoShi(FightDriver& fight, FRole& attacker);
    void selectShouJi(FightDriver& fight, FRole& attacker, const HitPoint& place);
    void selectZhongDuanZhaoShi(FightDriver& fight);
    void selectSiWangZhaoShi(FightDriver& fight, double t);

    // ---- queries
    bool hasZhaoShi() const { return pCurrentZhaoShi.pZhaoShi != nullptr; }
    double getFinishTime() const { return pCurrentZhaoShi.getFinishTime(); }
    double getFinishX() const { return hasZhaoShi() ? x + pCurrentZhaoShi.getOffsetX() : x; }
    bool isMovingForAttack() const { return pMoveDestZhaoShi != nullptr; }
    bool notExistUserOrderZhaoShi() const { return orderZhaoShi.empty(); }
    static HitPoint getEndPoint(const ZhaoShi& data) { return {data.endPoint().x, data.endPoint().time, true}; }

    // ---- move choice, combinations and medicine
    // None when accepted (the reply is then filled), else the refusal text (UTF-8).
    std::optional<std::string> userSelectZhaoShi(FightDriver& fight, int zid, double t, Value& reply, int requestId);
    void userSelectZhaoShiResp(int requestId, double t, int zid, int merge, int merge2, Value& reply) const;
    void tryConfirmZhaoShi(bool forced, int requestId, double t, int zid, Value& reply);
    FightGJ* getAdGJ(int a, int b);
    FightGJ* getAdGJ2(int a, int b, int c);
    bool hasAdGJBaseOnA(int a) const;
    bool hasAdGJBaseOnAB(int a, int b) const;
    // The attack to make now; null when the fighter has nothing to strike with.
    FightGJ* thinkAttackZhaoShi(FightDriver& fight, double t, FRole& enemy);
    void userSelectProp(FightDriver& fight, int slot, Value& reply);

    // ---- records
    void writeInstant(FightDriver& fight, double t, double amount, int style) const;
    void writeBuffs(FightDriver& fight, double t) const;

private:
    FightGJ* findOutKF(int gjId);
};

}  // namespace vek::sfight
