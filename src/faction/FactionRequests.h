#pragma once
// What the faction pages share on the request road: a request of the envelope only, and the
// toast of a refusal's "desp" (bounded, converted).

#include "host/base/Callback.h"
#include "host/base/Value.h"

namespace vek {

// Sends {"cmd": cmd} with more members from `members` (an object or null).
void sendFactionCommand(int cmd, Callback handler, const Value& members = Value());
void toastFactionDesp(ValueRef reply);
inline bool factionSucceeded(ValueRef reply) { return reply["result"].isInt() && reply["result"].asInt(-1) == 0; }

}  // namespace vek
