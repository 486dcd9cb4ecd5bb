#include "host/services/net/PlayerChange.h"

#include <string>

namespace vek {

namespace {

bool isMergedMember(const std::string& name) { return name == "gBase" || name == "gRole" || name == "gPlayer"; }

}  // namespace

void mergePlayerChange(Value& record, ValueRef change) {
    change.forEachMember([&](const std::string& name, ValueRef member) {
        if (isMergedMember(name) && member.isObject() && record[name].isObject()) {
            record.update(name, [&](Value& slot) {
                member.forEachMember([&](const std::string& key, ValueRef value) { slot.set(key, Value(value)); });
            });
        } else {
            record.set(name, Value(member));
        }
    });
}

}  // namespace vek
