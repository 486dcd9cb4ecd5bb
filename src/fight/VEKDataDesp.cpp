#include "fight/VEKDataDesp.h"

#include "fight/FightFlow.h"

namespace vek {

VEKDataDesp VEKDataDesp::fromRecord(ValueRef record, double time) {
    VEKDataDesp desp;
    desp.kind = recordKind(record);
    desp.blue = record["b"].asInt(0);
    desp.blueSpeed = record["bs"].asDouble(0.0);
    desp.health = record["h"].asInt(0);
    desp.y = record["y"].asDouble(0.0);
    desp.time = time;
    desp.amount = record["f"].asInt(0);
    desp.style = record["m"].asInt(0);
    desp.drugSlot = record["d"].asInt(0);
    desp.amount2 = record["f2"].asInt(0);
    desp.drugId = record["i"].asInt(0);
    return desp;
}

}  // namespace vek
