#pragma once
// The draws of one fight. Every random choice of a duel comes from a generator the fight owns,
// so a fight replays bit for bit from its seed.

#include <cstdint>

namespace vek::sfight {

class FightRandom {
public:
    virtual ~FightRandom() = default;
    // A whole number from 0 to n - 1; 0 when n < 1.
    virtual int getRandom(int n) = 0;
};

// xoshiro256** with its state spread from the seed by splitmix64.
class SeededRandom final : public FightRandom {
public:
    explicit SeededRandom(std::uint64_t seed);

    int getRandom(int n) override;
    std::uint64_t next();

private:
    std::uint64_t s_[4];
};

}  // namespace vek::sfight
