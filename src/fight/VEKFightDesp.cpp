/*
 * Turns an act record into a fight action, with x and play time worked out by the caller; without
 * an animation that text stays empty.
 */
#include "fight/VEKFightDesp.h"

namespace vek {

VEKFightDesp VEKFightDesp::fromRecord(const ActRecord& record, double x, double time) {
    VEKFightDesp desp;
    desp.kind = record.kind;
    if (record.hasAnimation) desp.animation = record.a;
    desp.effect = record.e;
    desp.moveId = record.i;
    desp.flip = record.f;
    desp.x = x;
    desp.time = time;
    desp.y = record.y;
    desp.d = record.d;
    desp.floatText = record.ft;
    desp.noScreenEffect = record.n;
    return desp;
}

}  // namespace vek
