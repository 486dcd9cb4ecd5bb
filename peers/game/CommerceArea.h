#pragma once
// What the commerce area of the game-server peer offers beyond its commands: the credit of a
// paid recharge, which the game-tools peer asks for once a payment is confirmed.

#include <optional>
#include <vector>

#include "peers/game/GameArea.h"

namespace vek::gamepeer {

// The prices of the recharge catalogue ("recharge" of commerce.json) in fen, the monthly card's
// first.
std::vector<long long> rechargePricesFen(ValueRef commerceData);

// The change a paid recharge of `fen` makes to the role at `now` (Unix seconds), applied by the
// caller: the gold with its bonus, the recharge total "pay", for the monthly card its end 30
// days on, the VIP level by "vip.data", today's recharged gold, the next first-recharge tier
// earned, and the notice "g.base". The role's server-side state (amounts bought, today's gold)
// is updated here. None when no catalogue item has that price.
std::optional<Change> rechargeCredit(Role& role, ValueRef commerceData, ClientTables& tables, long long fen,
                                     long long now);

}  // namespace vek::gamepeer

namespace vek::gamepeer {

// The events (CommerceEvents.cpp): the open list (100), an event's record (102) and the claim
// of a row (101) from the "events" block, {"open": [{"id", "state"}], "records": {id: the event
// record without its "activitiesId"}}; the role's claims are its server-only
// "commerce"."events" {id: {orderId: {"state", "count"}}}.
std::string check_event_data(ValueRef commerceData);
void register_event_commands(CommandTable& table);
// The events with a row the role may claim, as "g.activitiesDrawNum" carries them.
Value claimableEvents(const Role& role, ValueRef commerceData);

}  // namespace vek::gamepeer

namespace vek::gamepeer {

// The daily helper and the sign-in (CommerceDaily.cpp): 350, 351, 290, 292, 293 from the
// "daily" block and 462 to 464 with the "sign" block's online gifts.
std::string check_daily_data(ValueRef commerceData);
void register_daily_commands(CommandTable& table);

}  // namespace vek::gamepeer
