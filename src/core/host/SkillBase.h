#pragma once
// A martial art the player has learned.

#include <array>

#include "host/base/Value.h"

namespace vek {

struct SkillBase {
    int _id = 0;
    int _lev = 0;
    int _bigLev = 0;
    int _grade = 0;
    std::array<int, 4> _kj{};  // the four mnemonic levels

    // From {"_id", "_lev", "_bigLev", "_grade", "_kj": [4]}; missing members read 0.
    static SkillBase fromJson(ValueRef record);
    Value toJson() const;
};

}  // namespace vek
