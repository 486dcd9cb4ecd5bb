#pragma once
// What the fight simulation is told by the installation: rt().get<FightSettings>(). The
// fight-result salt is a secret shared with the game server; it comes from the environment
// (VEK_FIGHT_SALT) or from the program, never from the repository, and is never logged.

#include <cstdint>
#include <functional>
#include <string>

namespace vek::sfight {

struct FightSettings {
    std::string fightSalt;
    // The seed of each new fight; unset: drawn from the system's random source.
    std::function<std::uint64_t()> nextSeed;
};

}  // namespace vek::sfight
