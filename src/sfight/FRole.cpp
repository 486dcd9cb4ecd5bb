/*
 * Plays one fighter: its bars, buffs, move choice, strikes and the records that show them. The
 * usual path starts in selectAttackZhaoShi(), which takes a move from thinkAttackZhaoShi(),
 * settles hit, parry and critical, launches it through implementAttack() and applies the blows
 * with damage() and damageSegment(). A blow changes the bars at once although it is stamped with a
 * later fight time, so laterChanges keeps what healthAt() and blueAt() need to show an earlier
 * moment. Player picks wait in preOrderZhaoShi until tryConfirmZhaoShi() moves them, alone or
 * combined, to orderZhaoShi.
 */
#include "sfight/FRole.h"

#include <algorithm>
#include <cmath>

#include "sfight/Course.h"
#include "sfight/FightDriver.h"
#include "sfight/FightMath.h"

namespace vek::sfight {

namespace {

// Entries that cannot be used are left out with a warning instead of failing the whole fighter, so
// a position in the result can differ from the position in the JSON list.
std::vector<FightGJ> assembleRoleKf(ValueRef records, const FightTables& tables, FightRandom& mask, int roleId,
                                    const char* list, std::vector<std::string>& warnings) {
    std::vector<FightGJ> moves;
    for (size_t i = 0; i < records.size(); ++i) {
        ValueRef record = records[i];
        const std::string where = "fighter " + std::to_string(roleId) + " " + list + "[" + std::to_string(i) + "]";
        if (!record.isObject()) {
            warnings.push_back(where + ": not a move record; left out");
            continue;
        }
        const int gjId = record["_gjId"].asInt();
        const ZhaoShi* attack = tables.getGongJiZhaoShiFromId(gjId);
        if (!attack) {
            warnings.push_back(where + ": move " + std::to_string(gjId) + " has no attack data; left out");
            continue;
        }
        // Written as a negated comparison so that a NaN cost is refused along with zero and
        // negative ones.
        if (!(readNumber(record["_blue"]) > 0)) {
            warnings.push_back(where + ": move " + std::to_string(gjId) + " costs no inner force; left out");
            continue;
        }
        moves.emplace_back().initJueZhao(attack, record, mask);
    }
    return moves;
}

bool contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The k-th (from 0) element that passes `keep`.
template <class List, class Keep>
auto nthKept(List& list, int k, Keep keep) -> decltype(&*list.begin()) {
    for (auto& item : list) {
        // k counts down only for items that pass, because && skips the decrement for the others.
        // With k = 1 and kept items B and D, B lowers k to 0 and D is returned.
        if (keep(item) && k-- == 0) return &item;
    }
    return nullptr;
}

template <class List, class Keep>
int countKept(const List& list, Keep keep) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), keep));
}

}  // namespace

// ---- assembly

void FRole::AssembleRole(ValueRef record, const FightTables& tables, FightRandom& mask,
                         std::vector<std::string>& warnings) {
    // Both queues hold pointers into the move lists that are replaced below, so they must be
    // emptied before those lists are rebuilt.
    orderZhaoShi.clear();
    preOrderZhaoShi.clear();
    id = record["_id"].asInt(1);
    lev = readNumber(record["_lev"]);
    maxHealth = readNumber(record["_maxHealth"]);
    maxBlue = readNumber(record["_maxBlue"]);
    blue = readNumber(record["_blue"]);
    blueSpeedBase = readNumber(record["_blueSpeedBase"]);
    waiGong = readNumber(record["_waiGong"]);
    neiGong = readNumber(record["_neiGong"]);
    waiFang = readNumber(record["_waiFang"]);
    neiFang = readNumber(record["_neiFang"]);
    zhong = readNumber(record["_zhong"]);
    shanBi = readNumber(record["_shanBi"]);
    bao = readNumber(record["_bao"]);
    shou = readNumber(record["_shou"]);
    dang = readNumber(record["_dang"]);
    po = readNumber(record["_po"]);
    speed = readNumber(record["_speed"]);
    x = readNumber(record["_x"]);
    weaponType = record["_weaponType"].asInt();
    weaponId = record["_weaponId"].asInt();
    innerLevel = record["_innerLevel"].asInt();
    currentSpeed = speed;
    setHealth(readNumber(record["_health"]), mask);
    blueTime = 0;
    puTongGongJi.insPuTong(mask);
    AssembleOutKF = assembleRoleKf(record["_AssembleOutKF"], tables, mask, id, "_AssembleOutKF", warnings);
    AssembleAdOutKF = assembleRoleKf(record["_AssembleAdOutKF"], tables, mask, id, "_AssembleAdOutKF", warnings);
    props.clear();
    const ValueRef belt = record["_props"];
    for (size_t i = 0; i < belt.size(); ++i) props.push_back(belt[i].asInt());
    // Needed even with no buffs on: this call derives blueSpeed from blueSpeedBase.
    updateBuffAffect();
}

// ---- bars and buffs

void FRole::updateBlue(double t) {
    // Inner force is brought up to date lazily from the time of the last update: at 50 per second,
    // 2000 ms add 100. A t before blueTime gives a negative amount.
    blue += (t - blueTime) * blueSpeed / 1000.0;
    if (blue > maxBlue) blue = maxBlue;
    blueTime = t;
}

// Sums start from zero on each call instead of being adjusted, so call this after every change to
// the buff list. It also recomputes blueSpeed, which ends the pause that a special move puts on
// inner-force recovery.
void FRole::updateBuffAffect() {
    buff_waiGong = buff_neiGong = buff_waiFang = buff_neiFang = 0;
    buff_bao = buff_shanBi = buff_zhong = buff_dang = buff_shou = buff_po = 0;
    buff_speed = buff_blueSpeedBase = buff_xue = 0;
    buff_jianShaoNeiGongShangHai = buff_jianShaoWaiGongShangHai = buff_jianShaoShangHai = 0;
    bool helpless = false;
    for (const Buff& b : buffs) {
        buff_waiGong += b.count[role_WaiGong];
        buff_neiGong += b.count[role_NeiGong];
        buff_waiFang += b.count[role_WaiFang];
        buff_neiFang += b.count[role_NeiFang];
        buff_bao += b.count[role_Bao];
        buff_shanBi += b.count[role_Shan];
        buff_zhong += b.count[role_Zhong];
        buff_dang += b.count[role_Ge];
        buff_shou += b.count[role_Shou];
        buff_po += b.count[role_Po];
        buff_speed += b.count[role_Speed];
        // huiNei is a fraction that slows recovery: 0.2 adds -2000 here, and the rate below
        // becomes base * (10000 - 2000) / 10000, or 80 percent. xue is subtracted likewise, so a
        // positive value drains health.
        buff_blueSpeedBase -= b.huiNei * 10000.0;
        buff_xue -= b.xue;
        buff_jianShaoNeiGongShangHai += b.teX[kj_jianShaoNeiGongShangHai];
        buff_jianShaoWaiGongShangHai += b.teX[kj_jianShaoWaiGongShangHai];
        buff_jianShaoShangHai += b.teX[kj_jianShaoShangHai];
        helpless = helpless || b.isHelpless();
    }
    // Set after the loop so that bonuses from other buffs cannot lift a helpless fighter above the
    // mark that the hit and parry tests compare with.
    if (helpless) buff_shanBi = buff_dang = buff_speed = buff_blueSpeedBase = kHelpless;
    // Above 10000 a reduction stops at 9999; exactly 10000 stays and blocks that damage.
    for (double* sum : {&buff_jianShaoNeiGongShangHai, &buff_jianShaoWaiGongShangHai, &buff_jianShaoShangHai}) {
        if (*sum > 10000) *sum = 9999;
    }
    blueSpeed = blueSpeedBase * (10000.0 + buff_blueSpeedBase) / 10000.0;
    if (blueSpeed < 0) blueSpeed = 0;
}

void FRole::updateBuff(FightDriver& fight, double t) {
    // lastBuffsTime is no later than the earliest end among the running buffs, so before it there
    // is nothing to expire and the scan is skipped.
    if (t < lastBuffsTime) return;
    const size_t before = buffs.size();
    // A buff ending exactly at t stays for this call; it goes at the first later time.
    std::erase_if(buffs, [t](const Buff& b) { return b.t < t; });
    lastBuffsTime = kNoTime;
    for (const Buff& b : buffs) lastBuffsTime = std::min(lastBuffsTime, b.t);
    if (buffs.size() != before) {
        updateBuffAffect();
        writeBuffs(fight, t);
    }
}

void FRole::addBuff(FightDriver& fight, const Buff& buff, double t) {
    Buff copy = buff.CopyBuff(t);
    // A buff with the same id is replaced, not stacked, so putting it on again restarts its
    // duration.
    std::erase_if(buffs, [&](const Buff& b) { return b.id == copy.id; });
    if (copy.t < lastBuffsTime) lastBuffsTime = copy.t;
    buffs.push_back(copy);
    updateBuffAffect();
    writeBuffs(fight, t);
}

void FRole::removeBuff(FightDriver& fight, int kind, double t) {
    auto goes = [kind](const Buff& b) {
        switch (kind) {
            case rm_bad: return !b.good;
            case rm_geDang: return b.isGeDangBuff();
            case rm_duoShan: return b.isDuoShanBuff();
            case rm_good: return b.good;
            default: return false;
        }
    };
    // lastBuffsTime is not raised here. If the buff that ended first was removed, the value is
    // merely early, and updateBuff() scans once and corrects it.
    if (std::erase_if(buffs, goes) > 0) {
        updateBuffAffect();
        writeBuffs(fight, t);
    }
}

void FRole::updateHealth(FightDriver& fight, double t) {
    // A change whose time has come is part of the visible present, so it no longer has to be
    // undone by healthAt() and blueAt().
    std::erase_if(laterChanges, [t](const LaterChange& c) { return c.t <= t; });
    // The effect acts at most once per more than 1000 ms, and not at all on a fighter with 1
    // health or less. With 30 health and buff_xue at -50, the result is max(1, -20) = 1.
    if (buff_xue == 0 || t - lastXueTime <= 1000 || getHealth() <= 1) return;
    // Bleeding stops at 1; healing has no cap.
    setHealth(std::max(1.0, getHealth() + buff_xue), fight.mask());
    lastXueTime = t;
    // The record shows the bars as of t: blows already dealt but stamped later are not in it.
    fight.record(InstantCourse{id, toInt(t), toInt(healthAt(t)), toInt(blueAt(t)), blueSpeed, toInt(buff_xue),
                               m_overTime});
}

void FRole::noteLater(const FightDriver& fight, double t, double healthAdded, double blueAdded,
                      double blueTimeBefore) {
    // Only changes stamped after the current fight time are kept, since those are the ones a
    // record for an earlier moment must leave out.
    if (t <= fight.fightTime()) return;
    if (healthAdded == 0 && blueAdded == 0 && blueTimeBefore == blueTime) return;
    laterChanges.push_back(LaterChange{t, healthAdded, blueAdded, blueTimeBefore});
}

double FRole::healthAt(double t) const {
    double h = getHealth();
    for (const LaterChange& c : laterChanges) {
        // Changes are signed, so subtracting a loss gives it back: with 300 health after a 200
        // blow stamped 5000, healthAt(4000) returns 300 - (-200) = 500.
        if (c.t > t) h -= c.health;
    }
    return std::max(0.0, h);
}

double FRole::blueAt(double t) const {
    double b = blue;
    double since = blueTime;
    for (const LaterChange& c : laterChanges) {
        if (c.t <= t) continue;
        b -= c.blue;
        // A later blow also brought recovery up to its own time. Going back to the earliest
        // blueTime before such a blow lets the recovery be counted again, but only as far as t.
        since = std::min(since, c.blueTimeBefore);
    }
    if (since < t) b += (t - since) * blueSpeed / 1000.0;
    return std::max(0.0, std::min(b, maxBlue));
}

std::optional<std::string> FRole::canSkill(const FightTables& tables) const {
    for (const Buff& b : buffs) {
        // Three kinds of buff block special moves, and the first one found in list order is named
        // in the refusal. Medicine is blocked by noOp alone, as canDrug() shows.
        if (b.noSkill || b.drugOnly || b.noOp) return "由于中了" + tables.buffName(b.id) + ",无法施展技能";
    }
    return std::nullopt;
}

std::optional<std::string> FRole::canDrug(const FightTables& tables) const {
    for (const Buff& b : buffs) {
        if (b.noOp) return "由于中了" + tables.buffName(b.id) + ",无法吃药";
    }
    return std::nullopt;
}

// ---- damage

double FRole::damage(FightDriver& fight, FRole& attacker, const FightGJ& move, double damageTime, bool parried,
                     bool critical, double percent) {
    // The old values are kept so that noteLater() can store the net change of this blow for both
    // fighters, including recovery, drains and healing.
    const double healthBefore = getHealth();
    const double blueBefore = blue;
    const double blueTimeBefore = blueTime;
    const double attackerHealthBefore = attacker.getHealth();
    const double attackerBlueBefore = attacker.blue;
    // Recovery up to the blow comes first, so the drains below take from what the fighter holds at
    // damageTime.
    updateBlue(damageTime);
    // xishuX scales the fighter's own attack and xishuY the move's, while the buff is added
    // unscaled: 100 * 1.5 + 20 + 40 * 2 = 250.
    const double outerAttack = attacker.waiGong * move.xishuX + attacker.buff_waiGong + move.waiGong * move.xishuY;
    const double innerAttack = attacker.neiGong * move.xishuX + attacker.buff_neiGong + move.neiGong * move.xishuY;
    const double outer = damagePart(outerAttack, waiFang + buff_waiFang, buff_jianShaoWaiGongShangHai);
    const double inner = damagePart(innerAttack, neiFang + buff_neiFang, buff_jianShaoNeiGongShangHai);
    const double total = strikeDamage(outer, inner, buff_jianShaoShangHai, critical, parried, fight.getRandom(21));

    // Only the first segment's share lands now; with a total of 500 and 40 percent that is 200.
    // The full total is returned so that damageSegment() can share out the rest without new random
    // draws.
    const double first = total * percent / 100.0;
    setHealth(std::max(0.0, getHealth() - first), fight.mask());
    if (move.teX[kj_neiLiGongJi] > 0) blue = std::max(0.0, blue - move.teX[kj_neiLiGongJi]);
    if (move.teX[kj_xiXue] > 0) {
        // The drain is counted in ten-thousandths of the whole total, not of the first share: 2000
        // on a total of 500 heals 100, up to the attacker's maximum.
        const double drawn = total * move.teX[kj_xiXue] / 10000.0;
        attacker.setHealth(std::min(attacker.maxHealth, attacker.getHealth() + drawn), fight.mask());
        attacker.writeInstant(fight, damageTime, drawn, m_health);
    }
    if (move.teX[kj_touNeiLi] > 0) {
        // The amount follows the victim's maximum but is limited to what is left, so the attacker
        // gains exactly what the victim loses.
        const double drawn = std::min(maxBlue * move.teX[kj_touNeiLi] / 10000.0, blue);
        blue -= drawn;
        attacker.blue += drawn;
        attacker.writeInstant(fight, damageTime, drawn, m_inner);
    }
    writeInstant(fight, damageTime, first, move.isJueZhao() ? m_jueZhaoHit : m_hit);
    noteLater(fight, damageTime, getHealth() - healthBefore, blue - blueBefore, blueTimeBefore);
    // The attacker's recovery was not brought up to date here, so its blueTime is passed as it
    // stands and only real gains are noted.
    attacker.noteLater(fight, damageTime, attacker.getHealth() - attackerHealthBefore, attacker.blue - attackerBlueBefore,
                       attacker.blueTime);
    return total;
}

void FRole::damageSegment(FightDriver& fight, const FightGJ& move, double time, double total, double percent) {
    const double healthBefore = getHealth();
    const double blueBefore = blue;
    const double blueTimeBefore = blueTime;
    updateBlue(time);
    // Uses the total settled by the first blow, so armour, critical and parry are not worked out
    // again; a later segment only updates recovery and takes health.
    const double blow = total * percent / 100.0;
    setHealth(std::max(0.0, getHealth() - blow), fight.mask());
    writeInstant(fight, time, blow, move.isJueZhao() ? m_jueZhaoHit : m_hit);
    noteLater(fight, time, getHealth() - healthBefore, blue - blueBefore, blueTimeBefore);
}

// ---- starting a move

void FRole::setZhaoShiEntity_6(FightDriver& fight, double launch, const ZhaoShi* data, bool flip, const FightGJ* gj,
                               int floatText, int noScreenEffect) {
    if (!data) return;
    // The outgoing move's displacement is folded into x before the entity is replaced; afterwards
    // that offset would be lost and the fighter would jump back.
    if (hasZhaoShi()) x += pCurrentZhaoShi.getOffsetX();
    pCurrentZhaoShi.set(launch, data, flip, gj);
    fight.record(moveCourse(id, data, toInt(launch), flip, toInt(x), floatText, noScreenEffect));
}

void FRole::setZhaoShiEntity_2(FightDriver& fight, const ZhaoShiEntity& entity, int floatText) {
    if (!entity.pZhaoShi) return;
    if (hasZhaoShi()) x += pCurrentZhaoShi.getOffsetX();
    pCurrentZhaoShi = entity;
    fight.record(moveCourse(id, entity.pZhaoShi, toInt(entity.launchTime), entity.flip, toInt(x), floatText, 0));
}

void FRole::setZhaoShiEntity_4(FightDriver& fight, double launch, const ZhaoShi* data, bool flip, double position) {
    if (!data) return;
    // The caller gives the exact place, used when a move is cut short. Adding the full offset of
    // the running move would put the fighter where it never got to.
    x = position;
    pCurrentZhaoShi.set(launch, data, flip, nullptr);
    fight.record(moveCourse(id, data, toInt(launch), flip, toInt(x), ft_none, 0));
}

// ---- choices

void FRole::selectDaiJiZhaoShi(FightDriver& fight, FRole& enemy, double t) {
    pMoveDestZhaoShi = nullptr;
    // flip is true when the enemy stands at a smaller x, judged from where this fighter's running
    // move ends.
    const bool flip = getFinishX() > enemy.x;
    setZhaoShiEntity_6(fight, t, fight.pick(fight.tables().daiJi(weaponType)), flip, nullptr, ft_none, 0);
}

void FRole::selectDaiJiOrYiDongZhaoShi(FightDriver& fight, FRole& enemy, double t, const FightGJ* attack) {
    pMoveDestZhaoShi = nullptr;
    const double from = getFinishX();
    auto idle = [&] {
        setZhaoShiEntity_6(fight, t, fight.pick(fight.tables().daiJi(weaponType)), enemy.x < from, nullptr, ft_none,
                           0);
    };
    // If the enemy is already stepping in for an attack, this fighter stays put, so that the two
    // do not both move for the same gap.
    if (enemy.isMovingForAttack()) {
        idle();
        return;
    }
    const ZhaoShi* reach = attack ? attack->gjZhaoShi : nullptr;
    // The step aims for the attack's own range; without an attack it aims for the general suitable
    // range.
    const double lo = reach ? reach->minRange : s_suitableRange_min;
    const double hi = reach ? reach->maxRange : s_suitableRange_max;
    const bool leftward = enemy.x <= from;
    const double enemyEnd = enemy.getFinishX();
    // 1: a candidate within the range; 2: a reserve outside it; 0: neither.
    auto grade = [&](const ZhaoShi* step) {
        const double d = step->endPoint().x;
        // a is the signed gap to the enemy after the step and b the gap before it. From 300
        // towards an enemy ending at 100, a leftward step of 120 gives a = 80 and b = 200: the
        // same side, at distance 80.
        const double a = (leftward ? from - d : from + d) - enemyEnd;
        const double b = from - enemyEnd;
        const bool sameSide = (a >= 0 && b >= 0) || (a <= 0 && b <= 0);
        const bool crosses = (a >= 0 && b <= 0) || (a <= 0 && b >= 0);
        // across 0 accepts steps that stay on the same side of the enemy, 1 accepts those that
        // pass it, and 2 accepts either.
        const bool passes = (step->across == 0 && sameSide) || (step->across == 1 && crosses) || step->across == 2;
        if (!passes) return 0;
        const double distance = std::fabs(a);
        if (distance >= lo && distance <= hi) return 1;
        return distance >= s_suitableRange_min ? 2 : 0;
    };
    const auto& steps = fight.tables().yiDong;
    // The intended attack is remembered, so thinkAttackZhaoShi() returns it after the step. The
    // const is cast away because performing the move later changes its cooldown and use count.
    pMoveDestZhaoShi = const_cast<FightGJ*>(attack);
    int wanted = 1;
    int n = countKept(steps, [&](const ZhaoShi* s) { return grade(s) == 1; });
    if (n == 0) {
        wanted = 2;
        n = countKept(steps, [&](const ZhaoShi* s) { return grade(s) == 2; });
    }
    if (n == 0) {
        // No step fits: idle, and give the target up so the duel does not wait on it.
        pMoveDestZhaoShi = nullptr;
        idle();
        return;
    }
    // Counting and picking use the same list and the same grade, so the n drawn from always
    // matches the elements nthKept() can reach.
    const ZhaoShi* const* step = nthKept(steps, fight.getRandom(n), [&](const ZhaoShi* s) { return grade(s) == wanted; });
    setZhaoShiEntity_2(fight, ZhaoShiEntity(t, *step, leftward, nullptr), ft_none);
}

void FRole::selectAttackZhaoShi(FightDriver& fight, FRole& enemy, double t) {
    FightGJ* move = thinkAttackZhaoShi(fight, t, enemy);
    // Cleared only after the choice above, because thinkAttackZhaoShi() may return this fighter's
    // remembered target.
    pMoveDestZhaoShi = nullptr;
    enemy.pMoveDestZhaoShi = nullptr;
    if (!move || !move->gjZhaoShi) {
        selectDaiJiZhaoShi(fight, enemy, t);
        return;
    }
    const ZhaoShi& data = *move->gjZhaoShi;
    // A fake move needs no range check and deals no blow: implementAttack() applies its own buff
    // effects, and the enemy's position only decides the facing.
    if (move->isFake()) {
        const HitPoint p = enemy.pCurrentZhaoShi.getFirstHitPointFromThisTime_2(t, enemy.x);
        implementAttack(fight, *move, getFinishX() > p.x, t, false, false, false);
        currentSpeed = speed;
        return;
    }
    const std::optional<HitPoint> found = enemy.pCurrentZhaoShi.getFirstHitPointFromThisTime_4(t, enemy.x, getFinishX(), data);
    if (!found) {
        // No point of the enemy's motion is in reach, so the fighter steps closer and keeps this
        // move as its target. A queued move stays in the queue, as implementAttack() has not run.
        selectDaiJiOrYiDongZhaoShi(fight, enemy, t, move);
        return;
    }
    const HitPoint p = *found;
    enemy.currentSpeed = enemy.speed;
    // Landing a strike costs speed: 100 becomes 62. The enemy regains full speed, which influences
    // whose turn comes next; a miss gives the attacker's speed back below.
    currentSpeed = currentSpeed * 62 / 100;
    const bool flip = getFinishX() > p.x;

    const double hit = hitChance(zhong + buff_zhong + move->mingZhong, enemy.shanBi + enemy.buff_shanBi, lev - enemy.lev);
    // The draw stands first in the condition, so a random number is used even against a helpless
    // enemy that is hit anyway. Swapping the operands would shift every later draw.
    const bool hits = fight.getRandom(100) < hit || enemy.buff_shanBi < kHelplessMark;
    if (!hits) {
        implementAttack(fight, *move, flip, t, true, false, false);
        // The dodge reads its start from the attacker's current move, so it must follow
        // implementAttack() and precede the break-off below, which replaces that move.
        enemy.selectDuoShanZhaoShi(fight, *this);
        enemy.currentSpeed = enemy.speed;
        currentSpeed = speed;
        selectZhongDuanZhaoShi(fight);
        fight.attackCompete();
        return;
    }
    bool parried = false;
    // A helpless enemy cannot parry, and in that case no number is drawn.
    if (enemy.buff_dang > kHelplessMark) {
        const double chance = parryChance(po + buff_po + move->poFang, enemy.dang + enemy.buff_dang, enemy.lev - lev);
        parried = fight.getRandom(100) < chance;
    }
    const double crit = criticalChance(bao + buff_bao + move->baoJi, enemy.shou + enemy.buff_shou, lev - enemy.lev);
    const bool critical = fight.getRandom(100) < crit;

    implementAttack(fight, *move, flip, t, false, parried, critical);
    // Taken before a parry can replace the current move with its break-off, after which the
    // strike's own attack time would no longer be available here.
    const double damageTime = pCurrentZhaoShi.getAttackTime();
    if (parried) {
        enemy.selectGeDangZhaoShi(fight, *this);
    } else {
        enemy.selectShouJi(fight, *this, p);
    }
    // Buff effects are settled before damage(), so a defence buff stripped here no longer protects
    // against this blow, and a buff added here already counts. Chances are compared with a draw
    // from 100.
    if (move->isJueZhao()) {
        if (move->teXR[kj_rmEnemyGoodBuff] > fight.getRandom(100)) enemy.removeBuff(fight, rm_good, damageTime);
        if (move->teXR[kj_rmEnemyGeDangBuff] > fight.getRandom(100)) enemy.removeBuff(fight, rm_geDang, damageTime);
        if (move->teXR[kj_rmEnemyShanBiBuff] > fight.getRandom(100)) enemy.removeBuff(fight, rm_duoShan, damageTime);
        if (move->kjBuff && move->kjBuffR > fight.getRandom(100)) enemy.addBuff(fight, *move->kjBuff, damageTime);
    }
    const double firstShare = data.attackSegment.empty() ? 0.0 : data.attackSegment.front();
    const double total = enemy.damage(fight, *this, *move, damageTime, parried, critical, firstShare);
    if (parried) {
        // A parried move is broken off, which is why its later segments are not applied.
        selectZhongDuanZhaoShi(fight);
    } else {
        // Segment 0 was dealt by damage(), so the loop starts at 1. Launched at 10000 with a delay
        // of 400, the second blow is stamped 10400; a segment without a share deals 0.
        for (size_t k = 1; k < data.attackDelay.size(); ++k) {
            const double share = k < data.attackSegment.size() ? data.attackSegment[k] : 0.0;
            enemy.damageSegment(fight, *move, pCurrentZhaoShi.launchTime + data.attackDelay[k], total, share);
        }
    }
    enemy.currentSpeed = enemy.speed;
    fight.attackCompete();
    // Death is checked once, after all segments. The queue is emptied so that no ordered move is
    // left to perform against a dead enemy.
    if (enemy.getHealth() <= 0) {
        fight.onDead(enemy);
        orderZhaoShi.clear();
    }
}

void FRole::selectHuiFuZhaoShi(FightDriver& fight, double t) {
    pMoveDestZhaoShi = nullptr;
    setZhaoShiEntity_6(fight, t, fight.pick(fight.tables().huiFu), pCurrentZhaoShi.flip, nullptr, ft_none, 0);
}

void FRole::selectSiWangZhaoShi(FightDriver& fight, double t) {
    pMoveDestZhaoShi = nullptr;
    setZhaoShiEntity_6(fight, t, fight.pick(fight.tables().siWang), pCurrentZhaoShi.flip, nullptr, ft_none, 0);
}

bool FRole::dead(FightDriver& fight, double t, FRole& /*enemy*/) {
    // A fighter already knocked down gets no death move on top; it stays lying for 800 ms after
    // its current move and then leaves.
    const bool lying = hasZhaoShi() && pCurrentZhaoShi.pZhaoShi->isKnockDown();
    if (!lying) {
        selectSiWangZhaoShi(fight, t);
        fight.record(ControlCourse{id, s_type_leave, toInt(getFinishTime())});
    } else {
        fight.record(ControlCourse{id, s_type_leave, toInt(getFinishTime() + 800)});
    }
    return false;
}

// ---- steps of the strike

void FRole::implementAttack(FightDriver& fight, FightGJ& move, bool flip, double launch, bool /*missed*/,
                            bool /*parried*/, bool critical) {
    const bool special = move.isJueZhao();
    // Uses are counted only for a player's special moves. A combined move counts one use for each
    // of its parts found in the basic list, since those are the moves the player picked.
    if (!isAI && special) {
        if (move.base.empty()) {
            move.usedTimes.setInt(move.usedTimes.getInt() + 1, fight.mask());
        } else {
            for (int part : move.base) {
                if (FightGJ* own = findOutKF(part)) own->usedTimes.setInt(own->usedTimes.getInt() + 1, fight.mask());
            }
        }
        fight.record(JueZhaoCourse{toInt(launch), move.gjId});
    }
    lastGjId = move.gjId;
    // The cooldown starts at launch, not at the pick: a move launched at 5000 with cd 3000 is
    // ready again at 8000.
    move.cdFinish = launch + move.cd;
    setZhaoShiEntity_6(fight, launch, move.gjZhaoShi, flip, &move, critical ? ft_critical : ft_none, 0);
    if (move.isFake()) {
        if (move.selfBuff) addBuff(fight, *move.selfBuff, launch);
        if (move.teX[kj_rmBadBuff] > fight.getRandom(10000)) removeBuff(fight, rm_bad, launch);
    }
    if (special) {
        if (!orderZhaoShi.empty()) orderZhaoShi.erase(orderZhaoShi.begin());
        // With the queue empty, this call restores inner-force recovery, which was set to 0 when
        // the special move was picked. The record written next then carries the new rate.
        if (orderZhaoShi.empty()) updateBuffAffect();
        writeInstant(fight, launch, 0, m_hit);
    } else if (!orderZhaoShi.empty() && orderZhaoShi.front() == &move) {
        // A queued move without a cost is taken off too, or it would be performed for ever.
        orderZhaoShi.erase(orderZhaoShi.begin());
        if (orderZhaoShi.empty()) updateBuffAffect();
    }
}

void FRole::selectDuoShanZhaoShi(FightDriver& fight, FRole& attacker) {
    const ZhaoShi* attack = attacker.pCurrentZhaoShi.pZhaoShi;
    if (!attack) return;
    const double launch = attacker.pCurrentZhaoShi.getAttackTime() - Fight_s_geDangPreTime;
    const double from = getFinishX();
    // Each dodge has a variant facing the attacker and, unless face to face, a turned one.
    struct Variant {
        const ZhaoShi* move;
        bool flip;
    };
    auto fits = [&](const ZhaoShi* m, bool flip) {
        // The dodge's displacement is mirrored by flip, and the landing place must lie strictly
        // inside the line's limits on both sides.
        const double d = m->endPoint().x;
        const double to = from + (flip ? -d : d);
        return to > -s_limit && to < s_limit;
    };
    auto forEachVariant = [&](auto&& visit) {
        for (const ZhaoShi* m : attack->duoShanZhaoShiList) {
            const bool facing = attacker.x < from;
            if (fits(m, facing) && visit(Variant{m, facing})) return;
            if (m->faceToFace) continue;
            const bool turned = from < attacker.x;
            if (fits(m, turned) && visit(Variant{m, turned})) return;
        }
    };
    int n = 0;
    // The first pass counts the fitting variants and the second walks the same order to the drawn
    // one, so both must see the same conditions. Returning false from the visitor keeps the walk
    // going.
    forEachVariant([&](Variant) { ++n; return false; });
    if (n == 0) return;  // no dodge lands inside the fight line: the move goes on
    int k = fight.getRandom(n);
    forEachVariant([&](Variant v) {
        if (k-- != 0) return false;
        setZhaoShiEntity_2(fight, ZhaoShiEntity(launch, v.move, v.flip, nullptr), ft_miss);
        return true;
    });
}

void FRole::selectGeDangZhaoShi(FightDriver& fight, FRole& attacker) {
    const ZhaoShi* attack = attacker.pCurrentZhaoShi.pZhaoShi;
    if (!attack) return;
    const ZhaoShi* parry =
        fight.pick(weaponType == 0 ? attack->geDangZhaoShiList_noweapon : attack->geDangZhaoShiList_weapon);
    // The defence starts ahead of the blow by a fixed lead. If a stance is drawn it takes that
    // start, and the parry follows once it is over: a 200 ms stance delays the parry by 200.
    double launch = attacker.pCurrentZhaoShi.getAttackTime() - Fight_s_geDangPreTime;
    const bool flip = !attacker.pCurrentZhaoShi.flip;
    if (const ZhaoShi* stance = fight.pick(fight.tables().preGeDang(weaponType))) {
        setZhaoShiEntity_6(fight, launch, stance, flip, nullptr, ft_none, 0);
        launch += stance->duration();
    }
    setZhaoShiEntity_6(fight, launch, parry, flip, nullptr, ft_parried, 0);
}

void FRole::selectShouJi(FightDriver& fight, FRole& attacker, const HitPoint& place) {
    const ZhaoShi* attack = attacker.pCurrentZhaoShi.pZhaoShi;
    if (!attack) return;
    const ZhaoShi* reaction = fight.pick(attack->hitZhaoShiList);
    if (reaction && reaction->isKnockDown()) attacker.currentSpeed = attacker.speed;
    double launch = attacker.pCurrentZhaoShi.getAttackTime();
    bool stance = false;
    // The blow catches the fighter in the middle of a move, so a stop record cuts that move at the
    // hit time. A stance before the reaction then depends on isDj; after a finished move it
    // depends on hasSjStyle.
    if (!place.zhaoShiFinished) {
        fight.record(ControlCourse{id, s_type_stop, toInt(place.time)});
        stance = attack->isDj;
    } else {
        stance = !attack->hasSjStyle;
    }
    const bool flip = !attacker.pCurrentZhaoShi.flip;
    if (stance) {
        if (const ZhaoShi* s = fight.pick(fight.tables().preGeDang(weaponType))) {
            // Places the fighter at the hit point instead of the end of the interrupted move; the
            // reaction then continues from there.
            setZhaoShiEntity_4(fight, launch, s, flip, place.x);
            launch += s->duration();
        }
    }
    setZhaoShiEntity_6(fight, launch, reaction, flip, nullptr, ft_none, 0);
}

void FRole::selectZhongDuanZhaoShi(FightDriver& fight) {
    const FightGJ* performed = pCurrentZhaoShi.gj;
    const ZhaoShi* data = performed ? performed->gjZhaoShi : nullptr;
    if (!data || !data->zhongDuan || !data->hasBreakPoint) return;
    const bool flip = pCurrentZhaoShi.flip;
    const double launch = pCurrentZhaoShi.launchTime + data->breakPoint.time;
    // The break-off begins where the strike had got to at its break point, mirrored when flipped:
    // from x 200 with a break point at 50, a flipped move breaks off at 150.
    const double position = flip ? x - data->breakPoint.x : x + data->breakPoint.x;
    setZhaoShiEntity_4(fight, launch, data->zhongDuan, flip, position);
}

// ---- move choice, combinations and medicine

FightGJ* FRole::findOutKF(int gjId) {
    for (FightGJ& g : AssembleOutKF) {
        if (g.gjId == gjId) return &g;
    }
    return nullptr;
}

std::optional<std::string> FRole::userSelectZhaoShi(FightDriver& fight, int zid, double t, Value& reply,
                                                    int requestId) {
    // Recovery is brought up to now first, so the cost check below sees the inner force the player
    // really has.
    updateBlue(t);
    FightGJ* move = findOutKF(zid);
    if (!move) return "不能使用这个招式";
    const int artWeapon = fight.tables().artWeaponType(zid);
    if (artWeapon == 20 && weaponType != 20) return "这是剑招,你需要装备 剑 ！";
    if (artWeapon == 21 && weaponType != 21) return "这是刀法,你需要装备 刀 ！";
    if (blue < move->blue) return "内力不足！";
    if (t < move->cdFinish) return "招式 CD 中！";
    if (move->times <= 0) return "发招次数已经用完！";
    if (std::optional<std::string> refusal = canSkill(fight.tables())) return refusal;
    // Cost and use are paid at the pick, not at the launch, so moves waiting in the queue cannot
    // be paid for twice from the same inner force.
    blue -= move->blue;
    move->times -= 1;
    preOrderZhaoShi.push_back(move);
    tryConfirmZhaoShi(false, requestId, t, zid, reply);
    lastlaunchTime = t;
    // Recovery stands still until the queue runs empty and implementAttack() calls
    // updateBuffAffect(). The record after it carries both the lowered bar and the zero rate.
    blueSpeed = 0;
    writeInstant(fight, t, 0, m_hit);
    return std::nullopt;
}

void FRole::userSelectZhaoShiResp(int /*requestId*/, double t, int zid, int merge, int merge2, Value& reply) const {
    reply.set("result", 0);
    reply.set("blue", toInt(blue));
    reply.set("zid", zid);
    reply.set("merge", merge);
    reply.set("merge2", merge2);
    reply.set("t", toInt(t));
}

// Settles waiting picks. A pick is held back while a combination could still use it, unless
// forced. If only {1, 2} combines, pick 1 waits, and pick 2 sends the pair to the queue at once. A
// requestId of 0 means the reply is already written, which keeps the recursive calls from
// overwriting it.
void FRole::tryConfirmZhaoShi(bool forced, int requestId, double t, int zid, Value& reply) {
    auto& pending = preOrderZhaoShi;
    if (pending.empty()) return;
    if (pending.size() == 1) {
        if (requestId != 0) userSelectZhaoShiResp(requestId, t, zid, 0, 0, reply);
        if (forced || !hasAdGJBaseOnA(pending[0]->gjId)) {
            orderZhaoShi.push_back(pending[0]);
            pending.clear();
        }
        return;
    }
    FightGJ* a = pending[0];
    FightGJ* b = pending[1];
    if (pending.size() == 2) {
        FightGJ* pair = getAdGJ(a->gjId, b->gjId);
        if (requestId != 0) userSelectZhaoShiResp(requestId, t, zid, pair ? a->gjId : 0, 0, reply);
        // Even a complete pair waits while both moves also belong to triples, as a third pick may
        // still extend it.
        if (forced || !hasAdGJBaseOnAB(a->gjId, b->gjId)) {
            if (pair) {
                orderZhaoShi.push_back(pair);
                pending.clear();
            } else {
                orderZhaoShi.push_back(a);
                // The first pick goes alone, and the second is looked at again as a single pick
                // that may wait for a new partner.
                pending.erase(pending.begin());
                tryConfirmZhaoShi(forced, 0, t, zid, reply);
            }
        }
        return;
    }
    FightGJ* c = pending[2];
    if (FightGJ* triple = getAdGJ2(a->gjId, b->gjId, c->gjId)) {
        if (requestId != 0) userSelectZhaoShiResp(requestId, t, zid, a->gjId, b->gjId, reply);
        orderZhaoShi.push_back(triple);
        pending.clear();
        return;
    }
    if (FightGJ* pair = getAdGJ(a->gjId, b->gjId)) {
        if (requestId != 0) userSelectZhaoShiResp(requestId, t, zid, 0, 0, reply);
        orderZhaoShi.push_back(pair);
        // The first two picks leave as a pair and the third stays pending, to be judged on its own
        // by the recursive call.
        pending.erase(pending.begin(), pending.begin() + 2);
        tryConfirmZhaoShi(forced, 0, t, zid, reply);
        return;
    }
    orderZhaoShi.push_back(a);
    pending.erase(pending.begin());
    // The reply has not been written on this path, so requestId is passed on and the call for the
    // remaining two picks fills it.
    tryConfirmZhaoShi(forced, requestId, t, zid, reply);
}

FightGJ* FRole::getAdGJ(int a, int b) {
    for (FightGJ& g : AssembleAdOutKF) {
        if (g.base.size() == 2 && ((g.base[0] == a && g.base[1] == b) || (g.base[0] == b && g.base[1] == a)))
            return &g;
    }
    return nullptr;
}

FightGJ* FRole::getAdGJ2(int a, int b, int c) {
    // Without this test a repeated pick could pass as a full triple: 1, 1, 2 are all contained in
    // the base {1, 2, 3}.
    if (a == b || b == c || a == c) return nullptr;
    for (FightGJ& g : AssembleAdOutKF) {
        if (g.base.size() == 3 && contains(g.base, a) && contains(g.base, b) && contains(g.base, c)) return &g;
    }
    return nullptr;
}

bool FRole::hasAdGJBaseOnA(int a) const {
    return std::any_of(AssembleAdOutKF.begin(), AssembleAdOutKF.end(),
                       [a](const FightGJ& g) { return contains(g.base, a); });
}

bool FRole::hasAdGJBaseOnAB(int a, int b) const {
    // The same move twice never waits for a third pick.
    if (a == b) return false;
    auto inTriple = [this](int id) {
        return std::any_of(AssembleAdOutKF.begin(), AssembleAdOutKF.end(),
                           [id](const FightGJ& g) { return g.base.size() == 3 && contains(g.base, id); });
    };
    return inTriple(a) && inTriple(b);
}

FightGJ* FRole::thinkAttackZhaoShi(FightDriver& fight, double t, FRole& enemy) {
    if (isAI && orderZhaoShi.empty()) {
        updateBlue(t);
        // A computer fighter saves up before using a special move: with a maximum of 400 it waits
        // for 300.
        if (blue >= 0.75 * maxBlue) {
            auto usable = [&](const FightGJ& g) { return blue >= g.blue && g.times > 0 && t > g.cdFinish; };
            const bool finishing = enemy.getHealth() < enemy.maxHealth / 5;
            auto strikes = [&](const FightGJ& g) { return usable(g) && !g.isFake(); };
            // Against an enemy below a fifth of its health only real strikes are considered,
            // provided at least one is usable; otherwise fake moves stay in the draw.
            const bool onlyStrikes = finishing && countKept(AssembleOutKF, strikes) > 0;
            auto candidate = [&](const FightGJ& g) { return onlyStrikes ? strikes(g) : usable(g); };
            if (const int n = countKept(AssembleOutKF, candidate); n > 0) {
                FightGJ* chosen = nthKept(AssembleOutKF, fight.getRandom(n), candidate);
                // Pays and stops recovery just as a player's pick does, so implementAttack() can
                // treat the queued move alike for both.
                blue -= chosen->blue;
                chosen->times -= 1;
                orderZhaoShi.push_back(chosen);
                blueSpeed = 0;
                writeInstant(fight, t, 0, m_hit);
            }
        }
    }
    // Queued moves come first, then the attack remembered from a step, and only then an ordinary
    // strike.
    if (!orderZhaoShi.empty()) return orderZhaoShi.front();
    if (pMoveDestZhaoShi) return pMoveDestZhaoShi;
    // An ordinary strike other than the last one, drawn once; any strike when none differs.
    const auto& strikes = fight.tables().getBaseZhaoShiFromWeapon(weaponType);
    if (strikes.empty()) return nullptr;
    auto differs = [this](const ZhaoShi* m) { return m->id != lastGjId; };
    const int n = countKept(strikes, differs);
    const ZhaoShi* chosen =
        n > 0 ? *nthKept(strikes, fight.getRandom(n), differs) : strikes[fight.getRandom(static_cast<int>(strikes.size()))];
    lastGjId = chosen->id;
    // The single ordinary-move object is reused, so the returned pointer shows a different strike
    // after the next choice made here.
    puTongGongJi.setPuTongZhaoShi(chosen);
    return &puTongGongJi;
}

void FRole::userSelectProp(FightDriver& fight, int slot, Value& reply) {
    if (std::optional<std::string> refusal = canDrug(fight.tables())) {
        reply.set("result", 1);
        reply.set("desp", fight.toServerText(*refusal));
        return;
    }
    // A 0 marks an empty or used slot. This refusal carries no text, unlike the one for a blocking
    // buff.
    if (slot < 0 || static_cast<size_t>(slot) >= props.size() || props[slot] == 0) {
        reply.set("result", 1);
        return;
    }
    const int goods = props[slot];
    // The slot is emptied before the effect is applied, so each medicine works once, even if the
    // bars are full and nothing is gained.
    props[slot] = 0;
    const DrugEffect drug = fight.tables().drug(goods);
    setHealth(std::min(maxHealth, getHealth() + drug.health), fight.mask());
    blue = std::min(maxBlue, blue + drug.inner);
    reply.set("result", 0);
    reply.set("pos", slot);
    InstantCourse state{id, toInt(fight.fightTime()), toInt(getHealth()), toInt(blue), blueSpeed, 0, m_hit,
                        true, goods, slot, 0};
    if (drug.health > 0 && drug.inner > 0) {
        state.f = toInt(drug.health);
        state.m = m_drugBoth;
        state.f2 = toInt(drug.inner);
    } else if (drug.health > 0) {
        state.f = toInt(drug.health);
        state.m = m_health;
    } else {
        // This branch also takes a medicine that adds neither health nor inner force, which is
        // then recorded with an amount of 0.
        state.f = toInt(drug.inner);
        state.m = m_inner;
    }
    fight.record(state);
}

// ---- records

void FRole::writeInstant(FightDriver& fight, double t, double amount, int style) const {
    // Shows the bars as they stand at the call, including blows stamped later than t;
    // updateHealth() uses healthAt() and blueAt() where that would be wrong.
    fight.record(InstantCourse{id, toInt(t), toInt(getHealth()), toInt(blue), blueSpeed, toInt(amount), style});
}

void FRole::writeBuffs(FightDriver& fight, double t) const {
    BuffCourse course{id, toInt(t), {}, {}};
    course.ids.reserve(buffs.size());
    course.remaining.reserve(buffs.size());
    for (const Buff& b : buffs) {
        course.ids.push_back(b.id);
        // Remaining time is given in seconds: a buff ending at 8000 recorded at 5000 shows 3.0. An
        // empty list is recorded too, which is how the loss of the last buff becomes visible.
        course.remaining.push_back((b.t - t) / 1000.0);
    }
    fight.record(course);
}

}  // namespace vek::sfight
