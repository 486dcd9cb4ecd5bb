#pragma once
// Rules of the account road: which road a channel takes, how platform replies read, the
// cache test, the choice of the role entry and of the recommended server, and the account
// message that later requests carry back to the platform.

#include <cstddef>
#include <string>

#include "host/base/Value.h"

namespace vek {

class KeyValueStore;

// Persistent keys of the login road.
inline constexpr const char* kLoginUserKey = "LOGIN_USER";
inline constexpr const char* kLoginPasswordName = "LOGIN_PASSWORD";  // credential store only
inline constexpr const char* kLastPlatNameKey = "last_game_plat_name";
std::string lastServerIdKey(const std::string& platName);    // the name itself
std::string lastServerNameKey(const std::string& platName);  // "servername_" + name
std::string deviceTicketKey(const std::string& platName);    // "imei_" + name

// Channels whose builds talk to a channel SDK (2 and 102).
bool isSdkChannel(int channel);
// Channels that remember the typed account again after a role list (0, 1 and 101).
bool remembersAccountAfterRoleList(int channel);

// A platform reply text read as JSON; `json` false when it is not.
struct PlatformReply {
    bool json = false;
    Value body;
    int code = -1;  // "code" as an integer, `absentCode` when missing or not JSON
};
PlatformReply readPlatformReply(const std::string& text, int absentCode = -1);

// Account check and creation answer 1 or 3 on success.
bool accountCodeSucceeded(int code);
// The text a refused account reply shows: its "str", or a fixed text when it has none.
std::string accountRefusalText(const PlatformReply& reply);
inline constexpr const char* kConnectFailedText = "Connect failed, please check the internet and try again later";

// The last game entry as the store remembers it.
struct CachedEntry {
    std::string platName;
    std::string serverId;
    std::string serverName;
    std::string deviceTicket;
};
CachedEntry readCachedEntry(const KeyValueStore& store);
// The start panel may open at once: both a last server and a device ticket are known.
bool cachedEntryUsable(const CachedEntry& entry);

// A server record holding only "s_id" and "s_name".
Value storedServerRecord(const std::string& serverId, const std::string& serverName);

// The role entry to start with: the first whose "s_id" is `lastServerId`, else the first.
size_t chooseRoleEntry(ValueRef roleList, const std::string& lastServerId);
// "hot_server" when present and not null, else "next_server".
Value chooseRecommendedServer(ValueRef lastInfoMsg);

// The account message of an own account: the check reply's "msg" with the typed account and
// password added.
Value ownAccountMessage(ValueRef checkMsg, const std::string& userName, const std::string& password);
// The channel SDK's message text as JSON; an empty value when it is not JSON.
Value sdkAccountMessage(const std::string& text);
// After a role list: "plat_type", "ticket", "time", "game_plat_name" and "imei_ticket" copied
// from the reply's "msg" (absent ones as null) and "type" = "token".
void applyRoleListToMessage(Value& accountMessage, ValueRef replyMsg);

}  // namespace vek
