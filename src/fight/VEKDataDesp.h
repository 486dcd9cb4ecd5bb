#pragma once
// A data action of a figure's queue, made from a state record (11): the bars and the floating
// numbers at the record's play time.

#include "core/FightRecord.h"

namespace vek {

struct VEKDataDesp {
    int kind = 11;
    int blue = 0;          // "b": inner force now
    double blueSpeed = 0;  // "bs": inner-force rise per second
    int health = 0;        // "h"
    double y = 0.0;
    double time = 0.0;     // play time on the fight clock, seconds
    int amount = 0;        // "f"
    int style = 0;         // "m": kind of floating number
    int drugSlot = 0;      // "d"
    int amount2 = 0;       // "f2"
    int drugId = 0;        // "i"

    static VEKDataDesp fromRecord(const StateRecord& record, double time);
};

}  // namespace vek
