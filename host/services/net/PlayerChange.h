#pragma once
// How a {"playerData": change} message of the game server changes the role's record: each
// member present replaces its own, except that "gBase", "gRole" and "gPlayer" objects are
// merged member by member. The client's session and the loopback game server both apply it.

#include "host/base/Value.h"

namespace vek {

void mergePlayerChange(Value& record, ValueRef change);

}  // namespace vek
