#pragma once
// The arena's rules over plain data: the replies read into records, the turn button's role and
// action, the remaining cooldown and the time-ago text of a fight record.

#include <optional>
#include <string>
#include <vector>

#include "host/base/Value.h"

namespace vek {

// At most this many entries of a reply's list are read (opponents, records, top list).
inline constexpr size_t kArenaListLimit = 5000;

// An opponent or a top-list entry (members "rank", "maxRank", "player", "lev", "head",
// "power", "wins"). A rank, power or wins value the entry lacks stays unset.
struct ArenaPlayer {
    std::optional<int> rank;
    int maxRank = 0;
    std::string name;       // as received: GB2312, suffix included
    std::string shortName;  // the part before the first "."
    int lev = 0;
    int head = 0;
    std::optional<int> power;
    std::optional<int> wins;
};
ArenaPlayer arenaPlayerOf(ValueRef entry);
// The entries of a list, in order, each read as above; none for anything but an array.
std::vector<ArenaPlayer> arenaPlayersOf(ValueRef list);

// A fight record of 473 (members "w", "u", "h", "l", "p", "t", "r", "z", "s").
struct ArenaRecord {
    int status = 0;  // 0 lost
    int change = 0;  // the rank change, 0 or more a rise
    int head = 0;
    int lev = 0;
    std::string name;
    std::string shortName;
    double time = 0;  // Unix seconds
    std::optional<int> rank;
    std::optional<int> power;
    std::optional<int> wins;
};
std::vector<ArenaRecord> arenaRecordsOf(ValueRef list);

// What the player card shows; the display name is already chosen (as received or short).
struct PlayerCardRecord {
    std::string name;
    int lev = 0;
    int head = 0;
    std::optional<int> rank;
    std::optional<int> wins;
    std::optional<int> power;
};
PlayerCardRecord cardOf(const ArenaPlayer& player);  // the name as received
PlayerCardRecord cardOf(const ArenaRecord& record);  // the short name

// The reward for holding a rank at the daily settlement.
struct ArenaAward {
    int rank = 0;
    int gold = 0;
    int money = 0;
    int prestige = 0;
};

// The reply of 470. `cd` is unset when the member is absent, null or not a text.
struct ArenaInfo {
    ArenaPlayer own;
    ArenaAward award;
    int count = 0;
    int cdGold = 0;
    int buyGold = 0;
    std::optional<std::string> cd;
    std::vector<ArenaPlayer> enemys;
};
ArenaInfo arenaInfoOf(ValueRef reply);
// A reply whose "result" is present and not 0 refused the info: it changes nothing.
bool arenaInfoRefused(ValueRef reply);

// The seconds of cooldown left: the end minus the server time, 0 when no end is held or the
// end is not after the server time.
int remainingCooldown(const std::optional<long long>& cdEnd, long long serverTime);

// The turn button's role, tested in this order.
enum class TurnRole { Buy, ClearCd, Batch };
TurnRole turnRoleFor(int count, int remainingSeconds);
const char* turnTitle(TurnRole role);
inline bool opponentsChallengeable(TurnRole role) { return role == TurnRole::Batch; }

// What a tap of the turn button does. `count` is unset before the info reply.
enum class TurnAction { BuyDialog, VipToast, ClearCdDialog, ChangeEnemies };
TurnAction turnActionFor(const std::optional<int>& count, bool cdHeld, int vip);
inline constexpr int kClearCdVip = 3;

// The time-ago text of a record `interval` seconds old (device time minus record time): the
// count floored toward minus infinity, in minutes below an hour, hours below a day, else days.
// An interval that is not finite, or beyond a thousand years either way, is held at that bound.
std::string timeAgoText(double interval);

}  // namespace vek
