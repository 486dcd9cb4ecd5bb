#pragma once
// A number kept masked in memory: the stored sum of the value and a random addend of 1 to 100,
// with the addend beside it. A fighter's health and a move's use count live in one.

#include "sfight/FightRandom.h"

namespace vek::sfight {

class VekQulInt {
public:
    VekQulInt() = default;
    VekQulInt(double value, FightRandom& rng) { setInt(value, rng); }

    void setInt(double value, FightRandom& rng) {
        addend_ = rng.getRandom(100) + 1;
        sum_ = value + addend_;
    }
    double getInt() const { return sum_ - addend_; }

private:
    double sum_ = 0.0;
    double addend_ = 0.0;
};

}  // namespace vek::sfight
