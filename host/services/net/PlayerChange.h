#pragma once
// How a {"playerData": change} message of the game server changes the role's record: each
// member present replaces its own, except that "gBase", "gRole" and "gPlayer" objects are
// merged member by member. The client's session and the loopback game server both apply it.

#include <cstddef>

#include "host/base/Value.h"

namespace vek {

// A change may add a member that the record does not hold yet to "gBase", "gRole" or "gPlayer"
// only up to kMaxNewPlayerMemberBytes of JSON text, and while the object has fewer than
// kMaxPlayerMembers members; a member the record holds is always replaced. A member left out
// is said in one warning line.
inline constexpr size_t kMaxNewPlayerMemberBytes = 4096;
inline constexpr size_t kMaxPlayerMembers = 256;

void mergePlayerChange(Value& record, ValueRef change);

}  // namespace vek
