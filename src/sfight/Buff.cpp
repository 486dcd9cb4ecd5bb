/*
 * Fills a buff template from its JSON definition and stamps running copies from it; the loops
 * follow the fixed array sizes, so surplus list entries are ignored.
 */
#include "sfight/Buff.h"

#include "sfight/FightMath.h"

namespace vek::sfight {

void Buff::init(ValueRef definition) {
    id = definition["_id"].asInt();
    good = definition["_good"].asBool();
    duration = readNumber(definition["_duration"]);
    const ValueRef stats = definition["_count"];
    const ValueRef effects = definition["_teX"];
    for (size_t i = 0; i < count.size(); ++i) count[i] = readNumber(stats[i]);
    for (size_t i = 0; i < teX.size(); ++i) teX[i] = readNumber(effects[i]);
    noSkill = definition["_noSkill"].asBool();
    drugOnly = definition["_drugOnly"].asBool();
    noOp = definition["_noOp"].asBool();
    xue = readNumber(definition["_xue"]);
    huiNei = readNumber(definition["_huiNei"]);
    t = 0.0;
}

Buff Buff::CopyBuff(double time) const {
    Buff copy = *this;
    // Seconds become milliseconds here: a 3-second buff put on at 5000 ends at 5000 + 3 * 1000 =
    // 8000.
    copy.t = time + duration * 1000.0;
    return copy;
}

}  // namespace vek::sfight
