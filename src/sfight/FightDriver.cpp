/*
 * Drives a duel through its statuses, from the start reply to the answered end message. A tick
 * first answers one queued command, if there is one, then either counts towards a re-send or moves
 * the fight clock on. The fighters share a single pending decision, thinker_ and thinkTime_:
 * scheduleThink gives it to whoever finishes first, think() picks that fighter's next move and
 * schedules again, and onDead hands it to a fallen fighter. initFight must succeed before command
 * 55 can start the clock.
 */
#include "sfight/FightDriver.h"

#include <cmath>

#include "core/Pack.h"
#include "sfight/FightDigest.h"
#include "sfight/FightMath.h"

namespace vek::sfight {

namespace {
// Masked numbers draw from their own stream, so they never shift the duel's draws.
constexpr std::uint64_t kMaskStream = 0x6d61736b6564ull;
}  // namespace

FightDriver::FightDriver(std::shared_ptr<const FightTables> tables, FightEnv& env, std::uint64_t seed)
    : FightDriver(std::move(tables), env, std::make_unique<SeededRandom>(seed), seed) {}

FightDriver::FightDriver(std::shared_ptr<const FightTables> tables, FightEnv& env,
                         std::unique_ptr<FightRandom> draws, std::uint64_t seed)
    : tables_(std::move(tables)), env_(env), seed_(seed), draws_(std::move(draws)), mask_(seed ^ kMaskStream) {
    // other() finds the opponent as roles_[1 - index], so each fighter must carry its own slot
    // number.
    roles_[0].index = 0;
    roles_[1].index = 1;
    env_.log(LogLevel::Info, "fight seed " + std::to_string(seed_));
}

const ZhaoShi* FightDriver::pick(const std::vector<const ZhaoShi*>& moves) {
    if (moves.empty()) return nullptr;
    return moves[static_cast<size_t>(getRandom(static_cast<int>(moves.size())))];
}

// The caller owns the flag, one for each kind of warning. It is not cleared again, so a condition
// that returns every frame logs a single line.
void FightDriver::warnOnce(bool& flag, std::string_view text) {
    if (flag) return;
    flag = true;
    env_.log(LogLevel::Warn, text);
}

// ---- start

void FightDriver::onFightSim(ValueRef reply) {
    if (reply["result"].asInt() != 0) {
        env_.log(LogLevel::Info, "++++++++++++Fight --------------------end");
        status_ = s_status_done;
        env_.endSimFight();
        env_.forwardStartReply(reply);
        return;
    }
    // A further start reply is dropped here; building again would replace both fighters and clear
    // the queue in the middle of a duel.
    if (status_ != s_status_waitStart) return;
    if (!initFight(reply)) {
        status_ = s_status_done;
        env_.endSimFight();
        env_.forwardStartReply(reply);
        return;
    }
    env_.forwardStartReply(reply);
    // A missing opening record costs a warning and nothing more: the fighters are already built
    // and the duel can still start.
    for (const char* member : {"kf", "ric"}) {
        if (reply[member].isObject()) {
            record(ServerCourse{reply[member].copy()});
        } else {
            env_.log(LogLevel::Warn, std::string("fight start reply has no \"") + member + "\" record");
        }
    }
}

bool FightDriver::initFight(ValueRef reply) {
    if (!tables_) {
        env_.log(LogLevel::Error, "fight refused: the fight tables are not loaded");
        return false;
    }
    if (!reply["role1"].isObject() || !reply["role2"].isObject()) {
        env_.log(LogLevel::Error, "fight refused: the start reply lacks \"role1\" or \"role2\"");
        return false;
    }
    commands_.clear();
    status_ = s_status_built;
    fightTime_ = 0;
    takeOverFight_ = true;
    std::vector<std::string> warnings;
    roles_[0].isAI = false;
    roles_[0].AssembleRole(reply["role1"], *tables_, mask_, warnings);
    roles_[1].isAI = true;
    roles_[1].AssembleRole(reply["role2"], *tables_, mask_, warnings);
    for (const std::string& w : warnings) env_.log(LogLevel::Warn, w);
    // Needs both fighters assembled, since it compares their helplessness, waiting orders and
    // speeds.
    attackCompete();
    return true;
}

// ---- frames and ticks

void FightDriver::onSimFightTick(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        warnOnce(warnedFrame_, "fight frame time refused: " + std::to_string(seconds));
        return;
    }
    // The duel's time runs in steps: while it runs, and when a waiting command 55 may start it.
    auto stepping = [this] {
        return status_ == s_status_fighting || (status_ == s_status_built && !commands_.empty());
    };
    if (!stepping() || seconds <= kMaxStep) {
        onTick(seconds);
        return;
    }
    // Counted in floating point: a frame of any finite length must not overflow the count.
    const double wanted = std::ceil(seconds / kMaxStep - 1e-9);
    // A frame of 0.05 s is 1.5 longest steps, so it runs as 2 steps of 0.025 s. The 1e-9 taken off
    // above keeps rounding noise from adding a step to an exact multiple. A frame of 300 s would
    // want 9000 steps; it gets 6000 of kMaxStep, and the remaining 100 s are dropped.
    int steps = kMaxStepsPerFrame;
    double step = kMaxStep;
    if (wanted <= kMaxStepsPerFrame) {
        steps = static_cast<int>(wanted);
        step = seconds / steps;
    }
    // A duel that ends inside the frame drops the rest: the end message's wait starts afresh.
    for (int i = 0; i < steps && stepping(); ++i) onTick(step);
}

// The command comes before the status switch, so a command 55 answered here starts the duel and
// this same tick already adds its dt to the fight clock.
void FightDriver::onTick(double dt) {
    simFightCmd();
    switch (status_) {
        case s_status_waitStart:
            statusTime_ += dt;
            if (statusTime_ > kResendAfter) {
                // An unset start command counts as a failed send. Failure puts the counter at 6
                // rather than 0, so the next try comes after about one second instead of seven.
                const bool sent = !serverCommand_.isNull() && env_.sendAsynPacket(serverCommand_.toStyledString());
                statusTime_ = sent ? 0 : kResendRetry;
            }
            return;
        case s_status_ending:
            statusTime_ += dt;
            if (statusTime_ > kResendAfter) {
                if (env_.isConnectionOk()) {
                    finishFight();
                    // finishFight leaves the counter alone when the status is already ending, so a
                    // re-send has to clear it here.
                    statusTime_ = 0;
                } else {
                    statusTime_ = kResendRetry;
                }
            }
            return;
        case s_status_fighting: break;
        default: return;
    }
    fightTime_ += dt * 1000.0;
    for (FRole& role : roles_) {
        // A launch still pending after 3000 ms is confirmed here with the same call that command
        // 57 makes. One made at 10000 ms is confirmed on the first tick past 13000. kNoTime lies
        // far beyond the length of a duel, so the test then stays false until a new launch time is
        // set.
        if (fightTime_ > role.lastlaunchTime + 3000) {
            Value none;
            role.tryConfirmZhaoShi(true, 0, fightTime_, 0, none);
            role.lastlaunchTime = kNoTime;
        }
    }
    roles_[0].updateHealth(*this, fightTime_);
    roles_[1].updateHealth(*this, fightTime_);
    roles_[0].updateBuff(*this, fightTime_);
    roles_[1].updateBuff(*this, fightTime_);
    // At most one decision is taken per tick; if the other fighter is due as well, it waits for
    // the next tick.
    if (thinker_ >= 0 && fightTime_ >= thinkTime_) think();
    // The limit holds whatever the fighters are doing: a move that would end past it does not
    // hold the duel open.
    if (status_ == s_status_fighting && fightTime_ >= totalTime_) {
        AIsWin_ = 0;
        finishFight();
    }
}

// The tests run in order of precedence: death, time limit, recovery from a knock-down, answering
// an approaching enemy, then the attack token. A branch that lets the duel go on has to renew the
// pending decision, or the same fighter would decide again on the next tick.
void FightDriver::think() {
    FRole& self = roles_[thinker_];
    FRole& enemy = other(self);
    // The next move starts at the planned moment, not at the tick that noticed it. A move due at
    // 1000 ms and noticed at 1020 is followed by one starting at 1000, so tick length adds no
    // drift.
    const double t = thinkTime_;
    if (self.getHealth() <= 0) {
        self.dead(*this, fightTime_, enemy);
        // The result is seen from fighter 0: -1 when it fell, 1 when the other did, 0 when time
        // ran out.
        AIsWin_ = self.index == 0 ? -1 : 1;
        finishFight();
        return;
    }
    if (fightTime_ >= totalTime_) {
        AIsWin_ = 0;
        finishFight();
        return;
    }
    if (self.hasZhaoShi() && self.pCurrentZhaoShi.pZhaoShi->isKnockDown()) {
        self.selectHuiFuZhaoShi(*this, t);
        scheduleThink();
        return;
    }
    if (enemy.isMovingForAttack() && self.notExistUserOrderZhaoShi()) {
        self.selectDaiJiZhaoShi(*this, enemy, t);
        scheduleThink();
        return;
    }
    if (attackToken_ == self.index) {
        if (!self.isHelpless()) {
            self.selectAttackZhaoShi(*this, enemy, t);
            // With the enemy's health gone, scheduleThink is skipped because it could give the
            // next decision to the attacker. The fallen fighter must be the one to think, as its
            // own health test is what ends the duel. If thinker_ has already changed, the call
            // above passed the decision on.
            if (enemy.getHealth() > 0) {
                scheduleThink();
            } else if (thinker_ == self.index) {
                // The enemy was down before this strike and it did not land: let it fall now.
                onDead(enemy);
            }
        } else {
            self.selectDaiJiZhaoShi(*this, enemy, t);
            scheduleThink();
            attackToken_ = enemy.index;
        }
        return;
    }
    self.selectDaiJiZhaoShi(*this, enemy, t);
    scheduleThink();
}

// Call this after a move is chosen, so the finish times are current. Finishes at 1200 and 1500 ms
// let fighter 0 think at 1200; on a tie fighter 1 goes first.
void FightDriver::scheduleThink() {
    const double a = roles_[0].getFinishTime();
    const double b = roles_[1].getFinishTime();
    thinker_ = a < b ? 0 : 1;
    thinkTime_ = a < b ? a : b;
}

void FightDriver::onDead(FRole& role) {
    thinker_ = role.index;
    thinkTime_ = role.getFinishTime();
}

// Decides who holds the attack token at the start. A helpless fighter loses it, and fighter 1 gets
// it if both are helpless; next, a waiting order of fighter 0 wins it. Otherwise speeds of 120 and
// 80 draw from 0 to 119 and 0 to 79, and equal draws favour fighter 0. The two draws keep a fixed
// order so that a seed replays alike.
void FightDriver::attackCompete() {
    const FRole& a = roles_[0];
    const FRole& b = roles_[1];
    if (a.isHelpless()) {
        attackToken_ = 1;
    } else if (b.isHelpless()) {
        attackToken_ = 0;
    } else if (!a.orderZhaoShi.empty()) {
        attackToken_ = 0;
    } else {
        const int drawA = getRandom(toInt(std::max(1.0, a.currentSpeed + a.buff_speed)));
        const int drawB = getRandom(toInt(std::max(1.0, b.currentSpeed + b.buff_speed)));
        attackToken_ = drawA >= drawB ? 0 : 1;
    }
}

// ---- local answers

void FightDriver::simFightCmd() {
    if (commands_.empty()) return;
    const Value command = std::move(commands_.front());
    commands_.pop_front();
    const int id = command["id"].asInt();
    Value reply = addCommand(command["cmd"].asInt(), command, id);
    // Set last, because addCommand may replace the whole reply when it refuses a move.
    reply.set("id", id);
    env_.deliverReply(id, reply);
}

Value FightDriver::addCommand(int command, ValueRef request, int requestId) {
    Value reply = Value::object();
    const bool built = takeOverFight_;
    FRole& player = roles_[0];
    switch (command) {
        case command_fight_loaded:
            if (status_ != s_status_built) break;
            status_ = s_status_fighting;
            // The begin record is queued before the first moves are chosen, so it precedes
            // whatever they record.
            record(BeginCourse{0});
            fightTime_ = 0;
            roles_[0].selectDaiJiZhaoShi(*this, roles_[1], 0);
            roles_[1].selectDaiJiZhaoShi(*this, roles_[0], 0);
            scheduleThink();
            break;
        case command_fight_zhaoshi:
            if (status_ != s_status_fighting) {
                reply.set("result", 1);
                reply.set("desp", toServerText("战斗中才能发招!"));
                break;
            }
            if (std::optional<std::string> refusal =
                    player.userSelectZhaoShi(*this, request["zid"].asInt(), fightTime_, reply, requestId)) {
                // A refusal starts from a fresh object, so nothing written to the reply before it
                // is sent along.
                reply = Value::object();
                reply.set("result", 1);
                reply.set("desp", toServerText(*refusal));
            }
            thinker_ = 0;
            thinkTime_ = player.getFinishTime();
            break;
        case command_fight_drug:
            if (!built) {
                reply.set("result", 1);
                break;
            }
            player.userSelectProp(*this, request["pos"].asInt(-1), reply);
            break;
        case command_fight_zhaoshi_confirm:
            if (built) player.tryConfirmZhaoShi(true, 0, fightTime_, 0, reply);
            break;
        default: break;
    }
    return reply;
}

// ---- the end

Value FightDriver::finishSummary() const {
    const FRole& a = roles_[0];
    const FRole& b = roles_[1];
    // A flat list of id and count pairs without the unused moves: move 12 used three times and
    // move 40 once give "12,3,40,1".
    std::string used;
    for (const FightGJ& g : a.AssembleOutKF) {
        const int count = toInt(g.usedTimes.getInt());
        if (count <= 0) continue;
        if (!used.empty()) used += ",";
        used += std::to_string(g.gjId) + "," + std::to_string(count);
    }
    Value props = Value::array();
    for (int goods : a.props) props.append(goods);
    Value summary = Value::object();
    summary.set("cmd", command_fight_finish);
    summary.set("aIsWin", AIsWin_);
    summary.set("health", toInt(a.getHealth()));
    summary.set("fightTime", toInt(fightTime_));
    // The midpoint between the fighters' final positions, fraction dropped: 100 and 301 give 200.
    summary.set("x", toInt((a.getFinishX() + b.getFinishX()) / 2));
    summary.set("used", used);
    summary.set("props", std::move(props));
    return summary;
}

// Serves both the first send and the re-sends. The digest covers the exact string sent as "c", so
// that string is built once and used for both. With an empty salt the message still goes out,
// after a single warning.
void FightDriver::finishFight() {
    const std::string c = finishSummary().toStyledString();
    const std::string salt = env_.fightSalt();
    if (salt.empty()) warnOnce(warnedSalt_, "the fight-result salt is not set; the end message will be refused");
    Value message = Value::object();
    message.set("cmd", command_fight_end);
    message.set("c", c);
    message.set("s", fightDigest(c, salt));
    // Waiting for the answer before it is sent: a road that answers at once is heard.
    if (status_ != s_status_ending) {
        status_ = s_status_ending;
        statusTime_ = 0;  // the first re-send waits its full time
    }
    env_.sendRequest(message);
}

void FightDriver::onFinishFight(ValueRef reply) {
    // Re-sends can bring more than one answer; the first moves the status on and later ones stop
    // here.
    if (status_ != s_status_ending) return;
    status_ = s_status_done;
    env_.endSimFight();
    // Commands still queued get their answers now: no tick reaches a simulation that is done.
    while (!commands_.empty()) simFightCmd();
    // Without a finish record the fight scene would wait for one for good: back to the city.
    ValueRef finish = reply["FinishCourse"];
    const bool finishes = finish.isObject() && finish["s"].asInt(0) == s_type_finish;
    if (finishes) {
        record(ServerCourse{finish.copy()});
    } else {
        env_.log(LogLevel::Warn, "the end reply carries no finish record; back to the city");
    }
    // A non-zero result leaves the scene even when a finish record was queued above.
    if (reply["result"].asInt() != 0 || !finishes) env_.returnCityScene();
}

}  // namespace vek::sfight
