/*
 * Passes the request road's calls on to the FightDriver, taking the reply from argument 2 where a
 * handler receives one.
 */
#include "sfight/CommFight.h"

namespace vek::sfight {

Ref<CommFight> CommFight::create(std::shared_ptr<const FightTables> tables, std::uint64_t seed,
                                 std::unique_ptr<FightEnv> env) {
    return std::make_shared<CommFight>(std::move(tables), seed, std::move(env));
}

// env_ must stay declared before driver_: members are built in declaration order, and the driver
// is given *env_. Destruction runs the other way, so the environment outlives the driver that uses
// it.
CommFight::CommFight(std::shared_ptr<const FightTables> tables, std::uint64_t seed, std::unique_ptr<FightEnv> env)
    : env_(std::move(env)), driver_(std::move(tables), *env_, seed) {}

void CommFight::setServerCommand(const Value& command) { driver_.setServerCommand(command); }

void CommFight::onFightSim(const Args& args) {
    // Holds a reference of its own until the driver returns, since the call may release the
    // road's.
    const Ref<Object> keep = refOf<Object>(this);
    driver_.onFightSim(args.value(2));
}

bool CommFight::takenOver() const { return driver_.takenOver(); }

void CommFight::toSimFightCmd(const Value& command) { driver_.toSimFightCmd(command); }

void CommFight::onSimFightTick(double seconds) {
    const Ref<Object> keep = refOf<Object>(this);
    driver_.onSimFightTick(seconds);
}

void CommFight::onFinishFight(const Args& args) {
    const Ref<Object> keep = refOf<Object>(this);
    driver_.onFinishFight(args.value(2));
}

}  // namespace vek::sfight
