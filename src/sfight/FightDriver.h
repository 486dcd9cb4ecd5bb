#pragma once
// The driver of one simulated duel. It takes the server's start reply, builds both fighters,
// answers the fight scene's in-fight commands (55 loaded, 52 special move, 51 medicine,
// 57 confirm) at its ticks, runs the duel from the frame ticks, ends it on a death or after
// 180 000 ms, and sends the end message (99, the summary and its digest) until it is answered.
// It is a plain logic core: the world is reached only through FightEnv.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "host/base/Value.h"
#include "sfight/Course.h"
#include "sfight/FRole.h"
#include "sfight/FightEnv.h"
#include "sfight/FightRandom.h"
#include "sfight/FightTables.h"

namespace vek::sfight {

// Driver statuses.
inline constexpr int s_status_waitStart = 0;  // waiting for the start reply
inline constexpr int s_status_built = 1;      // fighters built, waiting for command 55
inline constexpr int s_status_fighting = 2;   // duel running
inline constexpr int s_status_ending = 3;     // end message sent, waiting for its reply
inline constexpr int s_status_done = 4;

class FightDriver {
public:
    static constexpr double kTotalTime = 180000;    // ms
    static constexpr double kResendAfter = 7;       // seconds without an answer before a re-send
    static constexpr double kResendRetry = 6;       // counter after a failed send: retry in ~1 s
    static constexpr double kMaxStep = 1.0 / 30.0;  // longest simulated step, seconds
    static constexpr int kMaxStepsPerFrame = 6000;  // 200 s of duel; a longer frame is cut

    // Draws come from a generator seeded with `seed` (logged).
    FightDriver(std::shared_ptr<const FightTables> tables, FightEnv& env, std::uint64_t seed);
    // Draws come from `draws`; masked numbers from their own stream seeded with `seed`.
    FightDriver(std::shared_ptr<const FightTables> tables, FightEnv& env, std::unique_ptr<FightRandom> draws,
                std::uint64_t seed);
    FightDriver(const FightDriver&) = delete;
    FightDriver& operator=(const FightDriver&) = delete;

    // ---- what the request road's hook hands over
    void setServerCommand(const Value& command) { serverCommand_ = command; }
    const Value& serverCommand() const { return serverCommand_; }
    // The server's reply to the start request.
    void onFightSim(ValueRef reply);
    bool takenOver() const { return takeOverFight_; }
    // Queues an in-fight command; one is answered at the start of each tick, oldest first.
    void toSimFightCmd(const Value& command) { commands_.push_back(command); }
    // One frame. A negative or non-finite frame time is refused; a duel frame longer than
    // kMaxStep (the frame whose command 55 starts the duel too) runs as several equal steps of
    // at most kMaxStep, at most kMaxStepsPerFrame of them.
    void onSimFightTick(double seconds);
    // The reply to the end message.
    void onFinishFight(ValueRef reply);

    // ---- the driver's steps
    void onTick(double dt);
    void simFightCmd();
    Value addCommand(int command, ValueRef request, int requestId);
    void attackCompete();
    void scheduleThink();
    void onDead(FRole& role);
    void finishFight();
    // The summary object of command 56 for the fight as it stands.
    Value finishSummary() const;

    // ---- what the fighters reach
    int getRandom(int n) { return draws_->getRandom(n); }
    FightRandom& mask() { return mask_; }
    const FightTables& tables() const { return *tables_; }
    void record(Course course) { env_.addFightRecord(std::move(course)); }
    std::string toServerText(std::string_view utf8) { return env_.toServerText(utf8); }
    double fightTime() const { return fightTime_; }
    FRole& other(const FRole& role) { return roles_[1 - role.index]; }
    // A random move of `moves`; null (and no draw) when the list is empty.
    const ZhaoShi* pick(const std::vector<const ZhaoShi*>& moves);

    // ---- state
    int status() const { return status_; }
    double statusTime() const { return statusTime_; }
    int aIsWin() const { return AIsWin_; }
    std::uint64_t seed() const { return seed_; }
    FRole& roleA() { return roles_[0]; }
    FRole& roleB() { return roles_[1]; }
    const FRole& roleA() const { return roles_[0]; }
    const FRole& roleB() const { return roles_[1]; }
    int thinker() const { return thinker_; }  // fighter index, -1 none
    double thinkTime() const { return thinkTime_; }
    int attackToken() const { return attackToken_; }
    size_t waitingCommands() const { return commands_.size(); }
    const std::shared_ptr<const FightTables>& tablesRef() const { return tables_; }

private:
    bool initFight(ValueRef reply);
    void think();
    void warnOnce(bool& flag, std::string_view text);

    std::shared_ptr<const FightTables> tables_;
    FightEnv& env_;
    std::uint64_t seed_;
    std::unique_ptr<FightRandom> draws_;
    SeededRandom mask_;

    int status_ = s_status_waitStart;
    double statusTime_ = 0;
    double totalTime_ = kTotalTime;
    bool takeOverFight_ = false;
    Value serverCommand_;
    std::deque<Value> commands_;
    double fightTime_ = 0;
    std::array<FRole, 2> roles_;
    int thinker_ = -1;
    double thinkTime_ = 0;
    int attackToken_ = 0;
    int AIsWin_ = 0;
    bool warnedFrame_ = false;
    bool warnedSalt_ = false;
};

}  // namespace vek::sfight
