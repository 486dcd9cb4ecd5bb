/*
 * Applies a change to a record in place: the three merged objects keep the keys that the change
 * does not mention, and other members are replaced whole.
 */
#include "host/services/net/PlayerChange.h"

#include <string>

#include "host/base/Log.h"

namespace vek {

namespace {

bool isMergedMember(const std::string& name) { return name == "gBase" || name == "gRole" || name == "gPlayer"; }

}  // namespace

void mergePlayerChange(Value& record, ValueRef change) {
    change.forEachMember([&](const std::string& name, ValueRef member) {
        // Both sides must be objects to merge; otherwise the change's value replaces the old one
        // without the bounds below.
        if (isMergedMember(name) && member.isObject() && record[name].isObject()) {
            record.update(name, [&](Value& slot) {
                member.forEachMember([&](const std::string& key, ValueRef value) {
                    // The size is read again for each key, so with 255 members the first new one
                    // can fit and the second is dropped.
                    if (!slot.has(key) && (slot.size() >= kMaxPlayerMembers ||
                                           jsonSizeAtMost(value, kMaxNewPlayerMemberBytes) > kMaxNewPlayerMemberBytes)) {
                        logWarn("player data: dropped the new member \"" + key + "\" of " + name +
                                " (over the size or member bounds)");
                        return;
                    }
                    slot.set(key, Value(value));
                });
            });
        } else {
            record.set(name, Value(member));
        }
    });
}

}  // namespace vek
