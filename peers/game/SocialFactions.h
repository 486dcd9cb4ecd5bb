#pragma once
// The social area's factions (SocialFactions.cpp), friends (SocialFriends.cpp) and what its
// handler files share.

#include <string>

#include "peers/game/GameArea.h"

namespace vek::gamepeer {

// The faction id a role belongs to ("" for none).
std::string factionOf(const Role& role);
// A sample player's full name as the server shows it to a role of `serverId`.
std::string samplePlayerName(ValueRef player, int serverId);

// "" when the "factions" block is well formed, else what is wrong.
std::string check_faction_data(ValueRef socialData);
void register_faction_commands(CommandTable& table);

// The role's mails (SocialMail.cpp): "" when every prepared role's "mails" are well formed.
std::string check_mail_data(ValueRef socialData);
void register_mail_commands(CommandTable& table);
// Friends, friend requests and the player card (SocialFriends.cpp).
void register_friend_commands(CommandTable& table);
// The friends' pushes a prepared role gets at every login.
void prepare_friend_pushes(Role& role, ValueRef socialData, int serverId);

}  // namespace vek::gamepeer
