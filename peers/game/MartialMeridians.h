#pragma once
// The martial-arts area's meridians, realms, pills and inner method (MartialMeridians.cpp).

#include <string>

#include "peers/game/GameArea.h"

namespace vek::gamepeer {

// "" when the "meridian" block of martial.json is well formed, else what is wrong.
std::string check_meridian_data(ValueRef martialData);
void register_meridian_commands(CommandTable& table);

}  // namespace vek::gamepeer
