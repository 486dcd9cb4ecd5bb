#pragma once
// The martial-arts area's comprehension draws (303 to 306, 299) and the weapon-school choice
// (24), beside the area's other commands (MartialArea.cpp).

#include <string>

#include "peers/game/GameArea.h"

namespace vek::gamepeer {

// "" when the "canwu" part of martial.json is well formed, else what is wrong.
std::string check_canwu_data(ValueRef martialData);
void register_canwu_commands(CommandTable& table);

}  // namespace vek::gamepeer
