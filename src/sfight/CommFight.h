#pragma once
// The client fight simulation as the request road's hook sees it: a SimFight over one
// FightDriver and the environment it runs in. Every entry keeps the object alive while it
// runs, since an answer it hands out may make the road drop it.

#include <cstdint>
#include <memory>

#include "core/SimFight.h"
#include "sfight/FightDriver.h"
#include "sfight/FightEnv.h"
#include "sfight/FightTables.h"

namespace vek::sfight {

class CommFight : public SimFight {
public:
    // `tables` may be null (they failed to load): the fight is then refused at its start reply.
    static Ref<CommFight> create(std::shared_ptr<const FightTables> tables, std::uint64_t seed,
                                 std::unique_ptr<FightEnv> env);
    CommFight(std::shared_ptr<const FightTables> tables, std::uint64_t seed, std::unique_ptr<FightEnv> env);

    void setServerCommand(const Value& command) override;
    const Value& serverCommand() const override { return driver_.serverCommand(); }
    void onFightSim(const Args& args) override;
    bool takenOver() const override;
    void toSimFightCmd(const Value& command) override;
    void onSimFightTick(double seconds) override;
    // Handler of the end message's reply (reply at position 2).
    void onFinishFight(const Args& args);

    FightDriver& driver() { return driver_; }
    FightEnv& env() { return *env_; }

private:
    std::unique_ptr<FightEnv> env_;
    FightDriver driver_;
};

}  // namespace vek::sfight
