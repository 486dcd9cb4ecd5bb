#include "fight/VEKFightDesp.h"

#include "fight/FightFlow.h"

namespace vek {

VEKFightDesp VEKFightDesp::fromRecord(ValueRef record, double x, double time) {
    VEKFightDesp desp;
    desp.kind = recordKind(record);
    desp.animation = record["a"].isString() ? record["a"].asString() : std::string();
    desp.effect = record["e"].asInt(0);
    desp.moveId = record["i"].asInt(0);
    desp.flip = record["f"].asInt(0);
    desp.x = x;
    desp.time = time;
    desp.y = record["y"].asDouble(0.0);
    desp.d = record["d"].asInt(0);
    desp.floatText = record["ft"].asInt(0);
    desp.noScreenEffect = record["n"].asInt(0);
    return desp;
}

}  // namespace vek
