#pragma once
// The checks behind the hub's red dots, as plain functions over the player's facts and the
// static tables they read. A missing table, row or member gives no hint.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/base/Value.h"

namespace vek {

// How many of a goods id the bag holds.
using BagCount = std::function<int(int goodsId)>;

// The month (1 to 12) of a server time in seconds since 1970, UTC.
int monthOfServerTime(long long seconds);

// The sign-in table of a month: "sign_" + month + ".data".
std::string signInTableName(int month);

// Comprehension: the free draw is back once its time has passed. No time pushed yet: no dot.
bool canwuDot(std::optional<long long> freeDrawAt, long long serverTime);

struct SignInFacts {
    int signedDays = 0;          // "siginNum": days signed this month
    int claimsToday = 0;         // getSamedaySignInNum
    int vip = 0;
    std::optional<int> isReceive;             // online gift taken (0 not yet)
    std::optional<long long> onlineGiftAt;    // when the online gift is due
    long long serverTime = 0;
};

// Sign-in and online gift, over the month's rows (each with "vIPLev").
bool signInDot(ValueRef monthRows, const SignInFacts& facts);

// Inner method: the next stage (row `stagesActive` of "xinfa.data") is affordable with the
// martial soul held. Gives the hint level, 0 or 1.
int xinfaHint(ValueRef xinfaRows, int stagesActive, int soulHeld);

struct MeridianFacts {
    std::array<int, 9> mai{};      // meridian levels
    std::array<int, 9> jingjie{};  // realm levels
    int roleLevel = 0;
    int qiHeld = 0;
    int xiulian = 0;
    int task = 0;
};

// Meridians and realm: 2 a realm raise, 1 a meridian raise, 0 nothing.
int jingmaiHint(ValueRef jingmaiRows, ValueRef jingjieRows, const MeridianFacts& facts, const BagCount& bag);

struct ArtFacts {
    std::vector<int> catalogue;  // every art id
    std::vector<int> learned;    // ids of the learned arts
    int school = 0;              // "zhiye": 0 none, 1, 2
};

// Martial arts: an unlearned art of the player's weapon school whose fragments in the bag reach
// its "studyNum" (the same rule as learning it). `artRecord` gives an art's record.
int wuxueHint(const ArtFacts& facts, const std::function<ValueRef(int artId)>& artRecord, const BagCount& bag);

// One worn item as the forge check reads it.
struct WornPiece {
    int slot = 0;     // 1..8
    int goodsId = 0;  // 0 = empty
    int level = 0;    // enhancement level q
    int type = 0;     // "t" of the goods record
    int tier = 0;     // "jie" of the goods record
};

struct ForgeTables {
    ValueRef qianghua;       // by enhancement level: "prop", "count", "money"
    ValueRef xiaofei;        // cost factor by item type text
    ValueRef jinjieLev;      // level needed by tier text
    ValueRef jinjieSpecial;  // by slot text: "special" by tier + 1 text: "prop", "count"
    ValueRef jinjieCommon;   // by tier + 1 text: "prop", "count"
};

struct ForgeFacts {
    std::vector<WornPiece> worn;
    int copper = 0;
    int roleLevel = 0;
    int task = 0;
};

// Forge: 2 a tier advance possible (from quest 1031 on), 1 an enhancement possible, 0 nothing.
int forgeHint(const ForgeFacts& facts, const ForgeTables& tables, const BagCount& bag);

// A cost scaled by an item type's factor: floor(count * factor + 0.5), held to the int range
// (0 for a factor that is not a number).
int scaledCost(long long count, double factor);

}  // namespace vek
