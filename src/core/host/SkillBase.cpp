/*
 * Converts a learned art to and from its record, as PlayerData does for the gOutKF list.
 */
#include "core/host/SkillBase.h"

namespace vek {

SkillBase SkillBase::fromJson(ValueRef record) {
    SkillBase skill;
    skill._id = record["_id"].asInt();
    skill._lev = record["_lev"].asInt();
    skill._bigLev = record["_bigLev"].asInt();
    skill._grade = record["_grade"].asInt();
    // Reads exactly as many levels as the array holds: further ones are ignored and missing ones
    // read 0.
    for (size_t k = 0; k < skill._kj.size(); ++k) skill._kj[k] = record["_kj"][k].asInt();
    return skill;
}

Value SkillBase::toJson() const {
    Value kj = Value::array();
    for (int level : _kj) kj.append(level);
    Value out = Value::object();
    out.set("_id", _id).set("_lev", _lev).set("_bigLev", _bigLev).set("_grade", _grade).set("_kj", kj);
    return out;
}

}  // namespace vek
