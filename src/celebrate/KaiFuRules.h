#pragma once
// The events hub's rules over plain data: the twelve card records, the open events of a list
// reply, the card pictures and arrows, the card's touch area, the event record with its reward
// rows, the row states' button look, and the gift-code query.

#include <optional>
#include <string>
#include <vector>

#include "core/widgets/KaiFuGoodsCell.h"
#include "host/base/Value.h"
#include "host/engine/Geometry.h"
#include "host/services/http/UrlEncoding.h"

namespace vek::kaifu {

inline constexpr int kGiftCodeEvent = 1;
inline constexpr size_t kMaxOpenEvents = 64;
inline constexpr size_t kMaxRows = 64;
inline constexpr size_t kMaxRowGoods = 32;

// --- Cards
struct CardRecord {
    int id = 0;
    std::string title;    // one character a line
    std::string content;
};
// The card record of an event id; none for an id the hub does not know.
std::optional<CardRecord> cardRecord(int eventId);
// `text` with a line break between characters; a run of ASCII letters stays on one line.
std::string verticalText(const std::string& text);

// The open event ids of a reply to 100, in array order: elements of "activitiesIsOpen" with
// "state" 1 and an "id" that has a card record; at most kMaxOpenEvents.
std::vector<int> openEventIds(ValueRef reply);
// The picture of the card at 1-based `position`: pic_activity1 .. pic_activity5 in turn.
std::string cardPicture(int position);

inline constexpr double kCardWidth = 155;
inline constexpr double kCardHeight = 355;
inline constexpr int kCardsInView = 5;

struct Arrows {
    bool left = false;
    bool right = false;
    bool operator==(const Arrows&) const = default;
};
// Both hidden with five cards or fewer; else by the strip's offset: at its start the right
// one, at its end the left one, in between both.
Arrows arrowsFor(int cards, double offsetX, double viewWidth, double contentWidth);

// A card takes a touch only strictly inside 140 × 310 points from its origin; a horizontal
// slide of more than 20 points turns the touch into a scroll.
bool cardTouchInside(Point local);
bool cardSlideCancels(double startX, double x);

// --- Event record (reply to 102) and reward rows
struct RewardRow {
    int orderId = 0;
    int limitNum = 0;
    int need = 0;    // "key"
    int count = 0;
    int status = 0;  // "state"
    std::vector<GoodsEntry> props;
};
struct EventRecord {
    int activitiesId = 0;
    std::string period;  // "icon", converted to UTF-8
    std::vector<RewardRow> rows;
};
// "activitiesMsg" of a reply; a missing or mistyped member reads 0, empty or as no rows.
EventRecord eventRecordOf(ValueRef reply);
// A row's "props": its goods entries in order, at most kMaxRowGoods; anything but an array is none.
std::vector<GoodsEntry> goodsListOf(ValueRef props);

// The claim button of a row in each state; a state outside 0..2 draws as locked.
struct RowLook {
    const char* title;
    bool enabled;
    bool glow;
};
RowLook rowLook(int state);

// --- Gift code
struct GiftCodeFields {
    std::string card;
    std::string platName;
    int serverId = 0;
    std::string roleName;  // UTF-8
    std::string ticket;
    long long time = 0;
};
// The query of the gift-code request, in the service's order.
std::vector<FormField> giftCodeQuery(const GiftCodeFields& fields);

}  // namespace vek::kaifu
