// Social: factions, friends, chat, mail and the ranking lists. The sample players, factions,
// friends and mail are this area's data; a faction challenge streams its fight through
// Call::streamFight.
// Data (social.json): "roles" (the prepared roles' part of this area) and what only the server
// keeps for it.

#include "peers/game/GameArea.h"

namespace vek::gamepeer {

std::string check_social_data(ValueRef) { return ""; }

void register_social_commands(CommandTable&) {}

}  // namespace vek::gamepeer
