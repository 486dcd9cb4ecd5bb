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

// The factions every role shares ({"<id>": record}), copied from the data on first use; the
// caller's own faction record (null without one); the role's social state, made on first use.
Json::Value& sharedFactions(Call& call);
Json::Value* ownFactionRecord(Call& call);
Json::Value& roleSocialState(Role& role);

// Faction activities (SocialActivities.cpp): incense, the rival-faction challenge run, the
// event log and the ranking lists.
std::string check_activity_data(ValueRef socialData);
void register_activity_commands(CommandTable& table);
// Adds a dated entry to a faction's event log (text in UTF-8).
void addFactionEvent(Call& call, const std::string& factionId, const std::string& textUtf8);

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
