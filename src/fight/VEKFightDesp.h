#pragma once
// A fight action of a figure's queue, made from a move (0), stop (1) or leave (3) record.

#include <string>

#include "core/FightRecord.h"

namespace vek {

struct VEKFightDesp {
    int kind = 0;
    std::string animation;  // "a" when it is a text, else empty
    int effect = 0;         // "e"
    int moveId = 0;         // "i"
    int flip = 0;           // "f": 1 faces the other way
    double x = 0.0;         // position in the figures' layer
    double time = 0.0;      // play time on the fight clock, seconds
    double y = 0.0;
    int d = 0;
    int floatText = 0;      // "ft": 0 none, 1 miss, 2 parried, 3 critical
    int noScreenEffect = 0; // "n"

    // `x` is the record's x already placed in the figures' layer; `time` its play time.
    static VEKFightDesp fromRecord(const ActRecord& record, double x, double time);
};

}  // namespace vek
