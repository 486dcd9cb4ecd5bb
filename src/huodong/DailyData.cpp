/*
 * Turns the helper's reply into plain records through small readers that replace a wrongly typed
 * value with a default. Lists are read entry by entry up to a fixed cap, and a lookup outside a
 * list answers with nothing instead of failing.
 */
#include "huodong/DailyData.h"

namespace vek {

namespace daily {

// The cap counts bytes, not characters: 512 bytes hold 256 two-byte ones.
std::string textOf(ValueRef value) { return value.isString() ? value.asString().substr(0, kMostTextBytes) : ""; }

}  // namespace daily

namespace {

using daily::textOf;

int intOf(ValueRef value) { return value.isNumber() ? value.asInt(0) : 0; }

template <class T, class Read>
std::vector<T> listOf(ValueRef list, Read read) {
    std::vector<T> out;
    // For a value that isn't an array the loop never starts; of 100 entries the first 64 are kept.
    for (size_t i = 0; list.isArray() && i < list.size() && out.size() < daily::kMostRows; ++i) {
        out.push_back(read(list[i]));
    }
    return out;
}

}  // namespace

void RiChangData::init(ValueRef list) {
    events_ = listOf<DailyEvent>(list, [](ValueRef e) {
        // The fields are filled by position, so this order must match DailyEvent's declaration.
        return DailyEvent{textOf(e["icon"]), textOf(e["name"]), textOf(e["desp"]), intOf(e["exp"]),
                          intOf(e["money"]), intOf(e["energy"]), textOf(e["present"]), intOf(e["type"])};
    });
}

std::optional<DailyEvent> RiChangData::getDataByIndex(int index) const {
    if (index < 0 || index >= getSize()) return std::nullopt;
    return events_[static_cast<size_t>(index)];
}

void MeiriData::init(ValueRef tasks, ValueRef eat, ValueRef sweep, ValueRef monthCard) {
    tasks_ = listOf<DailyTask>(tasks, [](ValueRef t) {
        return DailyTask{textOf(t["icon"]), textOf(t["name"]), intOf(t["got"]), intOf(t["need"]), intOf(t["exp"]),
                         intOf(t["money"]), intOf(t["yue"]), intOf(t["type"]), textOf(t["desp"])};
    });
    // A value that isn't an object is swapped for an empty reference, so the reads below give
    // defaults.
    const ValueRef e = eat.isObject() ? eat : ValueRef();
    eat_ = EatRecord{textOf(e["name"]), textOf(e["msg"]), intOf(e["energy"]), intOf(e["state"])};
    const ValueRef s = sweep.isObject() ? sweep : ValueRef();
    sweep_ = SweepRecord{intOf(s["num"]), intOf(s["state"]), textOf(s["name"]), textOf(s["msg"])};
    monthCard_ = monthCard.isBool() && monthCard.asBool();
}

std::optional<DailyTask> MeiriData::getMrDataByIndex(int index) const {
    if (index < 0 || index >= getMrSize()) return std::nullopt;
    return tasks_[static_cast<size_t>(index)];
}

}  // namespace vek
