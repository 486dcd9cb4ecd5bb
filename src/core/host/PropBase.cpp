/*
 * Converts a worn item between its struct and its five-member record, as PlayerData does for each
 * equipment slot.
 */
#include "core/host/PropBase.h"

namespace vek {

PropBase PropBase::fromJson(ValueRef record) {
    PropBase prop;
    prop.i = record["i"].asInt();
    prop.q = record["q"].asInt();
    prop.j = record["j"].asInt();
    prop.l = record["l"].asInt();
    prop.y = record["y"].asInt();
    return prop;
}

Value PropBase::toJson() const {
    Value out = Value::object();
    // Zero values are written too.
    out.set("i", i).set("q", q).set("j", j).set("l", l).set("y", y);
    return out;
}

}  // namespace vek
