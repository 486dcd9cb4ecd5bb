#pragma once
// The stage window's and the dungeon dialogs' rules over plain data: sweep counts and titles,
// enemy slots, the reward list by profession, elite tries and their price, the sweep reply and
// the result record's goods, and where rows and goods stand.
//
// Lists read from tables and replies ("npcs", "falls", "get", "props") that are not arrays, or
// hold an entry of the wrong kind, read as empty; counts and prices missing or mistyped read 0.

#include <optional>
#include <string>
#include <vector>

#include "core/widgets/KaiFuGoodsCell.h"
#include "host/base/Value.h"
#include "host/engine/Geometry.h"

namespace vek::fuben {

inline constexpr int kEliteOffset = 10000;
inline constexpr int kTicketGoods = 2009;  // sweep tickets
inline constexpr int kCopperGoods = 2002;
inline constexpr int kMaxFightCount = 3;   // elite tries a day
inline constexpr int kMaxNormalSweeps = 10;
inline constexpr int kEnemySlots = 3;
inline constexpr int kRewardSlots = 3;
inline constexpr int kCardArts = 5;

// The multi-sweep count: min(tickets, 10) on a normal stage, min(tickets, 3, tries left) on an
// elite one; never below 0.
int sweepCount(bool elite, int tickets, int triesLeft);
// "扫荡" n "次".
std::string sweepTitle(int count);
// The "count" the multi-sweep asks for: the sweep count, or 1 when it is 0.
int sweepRequestCount(int count);

// Elite tries left after `fightCount` fights today.
int triesLeft(int fightCount);
// "left/3".
std::string triesText(int left);
// The buy button shows once no try is left.
bool buyButtonShows(int left);
// The gold price of the next try: "energycost.data" under (bought today + 1); 0 when missing.
int tryPrice(ValueRef energyCost, int boughtToday);

// The slot (1 to 3) enemy `index` (1 to n) of n is drawn in: the boss, the last, in slot 3.
int enemySlot(int index, int count);
// The enemy (1 to n) a slot's card opens; none for a slot without an enemy.
std::optional<int> enemyInSlot(int slot, int count);
// The slot whose place a drawn slot takes once the enemies move left.
int placeOfSlot(int slot, int count);

// One enemy of a stage, as its card shows it.
struct EnemyArt {
    int id = 0;
    std::string name;
};
struct EnemyEntry {
    int head = 0;
    int level = 0;
    std::string name;
    std::vector<EnemyArt> arts;  // in the order of the role record's "kf"
};
// The role ids of "npcs", at most three; empty when it is not an array of integers.
std::vector<int> stageEnemyIds(ValueRef npcs);
// An enemy from its role record ("head", "lev", "player", "kf") and the art records (lookup).
template <class ArtLookup>
EnemyEntry enemyEntryOf(ValueRef role, ArtLookup artOf);

// "falls" member "21" for profession 2, "20" for any other.
const char* fallsKeyFor(int profession);
// The goods ids of the profession's "falls" list, at most the first two; empty when the list
// is not an array of objects.
std::vector<int> rewardGoods(ValueRef falls, int profession);

// One sweep of a sweep reply.
struct SweepGain {
    int money = 0;
    int exp = 0;
    std::vector<GoodsEntry> goods;
};
// The entries {"i", "c"} of a goods list; empty when it is not an array of objects.
std::vector<GoodsEntry> goodsListOf(ValueRef props);
// The reply's "get"; empty when it is not an array of objects.
std::vector<SweepGain> sweepsOf(ValueRef reply);

// Where goods k (from 1) of a sweep row stands in the row.
Point sweepGoodsPosition(int k);
// Where result row k (from 1) of n stands, from the health-bar frame's position.
Point resultRowPosition(Point frame, int k, int count);
// The result row's picture: the icon id, "ico_" before it for a fragment, ".png" after it.
std::string giftFrame(int goodsId, int iconId);

// ---------------------------------------------------------------------------------------------

template <class ArtLookup>
EnemyEntry enemyEntryOf(ValueRef role, ArtLookup artOf) {
    EnemyEntry entry;
    entry.head = role["head"].asInt(0);
    entry.level = role["lev"].asInt(0);
    entry.name = role["player"].asString();
    const ValueRef kf = role["kf"];
    if (!kf.isArray()) return entry;
    for (size_t i = 0; i < kf.size(); ++i) {
        if (!kf[i].isInt()) continue;
        const ValueRef art = artOf(kf[i].asInt(0));
        entry.arts.push_back({art["_id"].asInt(0), art["_kfName"].asString()});
    }
    return entry;
}

}  // namespace vek::fuben
