#pragma once
// The player card: another player as the reply to command 60 describes them, and the one parse
// every opener (friends, friend requests, faction members) runs on that reply. Replies are
// untrusted: every member is read with its default (0 or the empty text), texts are bounded,
// "equip" gives at most eight slots, and nothing in a reply makes the parse fail.

#include <array>
#include <optional>
#include <string>

#include "host/base/Callback.h"
#include "host/base/Object.h"
#include "host/base/Value.h"

namespace vek {

class PlayerInfoLayer;

inline constexpr int SCAN_INFO = 60;
inline constexpr int kCardSlots = 8;
inline constexpr int kCardZOrder = 15;
inline constexpr size_t kMaxCardTextBytes = 64;

// The card record; texts in GB2312 as sent. equip[k] is the goods id worn in slot k (1 to 8,
// 1 the weapon, 4 the clothes); 0 is an empty slot and equip[0] is unused.
struct PlayerCard {
    std::string name;
    std::string faction;
    int head = 0;
    int level = 0;
    int job = 0;
    int bone = 0;
    int hair = 0;
    int color = 0;
    long long qx = 0, nl = 0, wg = 0, ng = 0, mz = 0, bj = 0, ct = 0, sd = 0, hn = 0, wf = 0, nf = 0, sb = 0, jr = 0,
              gd = 0;
    std::array<int, kCardSlots + 1> equip{};
};

// The record of a reply's "info" object (a missing or mistyped "info" gives the defaults).
PlayerCard readPlayerCard(ValueRef info);
// The parse of a reply to command 60: the record, or none after a toast of "desp" when
// "result" is not 0.
std::optional<PlayerCard> playerCardFromReply(ValueRef reply);

// The profession's text: "无" for 0 and for any number but 1 ("剑客") and 2 ("刀客").
std::string jobText(int job);

// Makes a card for the record and adds it to the running scene at z-order 15; null without a
// running scene.
Ref<PlayerInfoLayer> openPlayerCard(const PlayerCard& card);

// The parse of a reply to command 60, the card opened when there is one.
std::optional<PlayerCard> openPlayerCardFromReply(ValueRef reply);

// Asks the server for a player's card: command 60 with the full name exactly as the server
// sent it; `handler` gets the reply at position 2.
void requestPlayerCard(const std::string& fullName, Callback handler);

}  // namespace vek
