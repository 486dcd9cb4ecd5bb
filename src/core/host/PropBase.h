#pragma once
// A worn item of the player.

#include "host/base/Value.h"

namespace vek {

struct PropBase {
    int i = 0;  // goods id; 0 = empty slot
    int q = 0;  // enhancement level 0..15
    int j = 0;  // grade
    int l = 0;  // enhancement luck
    int y = 0;  // dye colour

    // From {"i", "q", "j", "l", "y"}; missing members read 0.
    static PropBase fromJson(ValueRef record);
    Value toJson() const;
};

}  // namespace vek
