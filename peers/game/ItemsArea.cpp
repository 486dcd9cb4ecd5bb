// Items and equipment: the bag, use and sale, the forge and synthesis.
// Data (items.json): "roles" (the prepared roles' part of this area) and what only the server
// keeps for it.

#include "peers/game/GameArea.h"

namespace vek::gamepeer {

std::string check_items_data(ValueRef) { return ""; }

void register_items_commands(CommandTable&) {}

}  // namespace vek::gamepeer
