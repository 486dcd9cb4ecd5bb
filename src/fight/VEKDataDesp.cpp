/*
 * Copies a state record field by field into a data action; the play time is not taken from the
 * record but passed in by the caller.
 */
#include "fight/VEKDataDesp.h"

namespace vek {

VEKDataDesp VEKDataDesp::fromRecord(const StateRecord& record, double time) {
    VEKDataDesp desp;
    desp.kind = s_type_role_instant;
    desp.blue = record.b;
    desp.blueSpeed = record.bs;
    desp.health = record.h;
    desp.y = record.y;
    desp.time = time;
    desp.amount = record.f;
    desp.style = record.m;
    desp.drugSlot = record.drugPos;
    desp.amount2 = record.f2;
    desp.drugId = record.drugId;
    return desp;
}

}  // namespace vek
