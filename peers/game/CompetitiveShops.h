#pragma once
// The competitive area's three mode shops (the arena's prestige shop, the trial's dragon-scale
// shop and the contest shop), beside the area's other commands (CompetitiveArea.cpp).

#include <string>

#include "peers/game/GameArea.h"

namespace vek::gamepeer {

// "" when the "shops" part of competitive.json is well formed, else what is wrong.
std::string check_shop_data(ValueRef competitiveData);
void register_shop_commands(CommandTable& table);

// The Unix seconds of the latest shop renewal (9:00 or 21:00 UTC) at or before `now`.
long long lastShopRenewal(long long now);

}  // namespace vek::gamepeer
