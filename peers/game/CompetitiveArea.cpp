// Competitive modes: the arena, the bronze-men trial and the contest. Their server-run fights
// stream through Call::streamFight after the start reply.
// Data (competitive.json): "roles" (the prepared roles' part of this area) and what only the server
// keeps for it.

#include "peers/game/GameArea.h"

namespace vek::gamepeer {

std::string check_competitive_data(ValueRef) { return ""; }

void register_competitive_commands(CommandTable&) {}

}  // namespace vek::gamepeer
