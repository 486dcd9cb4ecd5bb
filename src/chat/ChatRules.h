#pragma once
// The chat panel's rules as free functions over plain data: where a message is filed, what a
// row shows as its sender, where rows stand in their view, who a tap on a sender makes the
// receiver, which smiley a touch on the picker picks and what a send carries.
//
// Texts from the server and from other players are untrusted: a message is read once into a
// ChatMessage with every member bounded, and no text is ever used as a format.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/Value.h"

namespace vek {

// The panel's views, in the order of its switcher.
enum class ChatView { World = 0, Faction = 1, Private = 2 };
inline constexpr int kChatViewCount = 3;
inline constexpr int kChatRowsPerView = 20;

// Bounds of what one received message may cost (bytes of GB2312).
inline constexpr size_t kMaxChatNameBytes = 64;
inline constexpr size_t kMaxChatTextBytes = 600;

// A received chat message: channel -1 when "t" is missing or not an integer; texts (GB2312,
// as received, cut to their bound on a character boundary) empty when missing or not texts.
struct ChatMessage {
    int channel = -1;
    std::string sender;
    std::string receiver;
    std::string content;
};
ChatMessage readChatMessage(ValueRef message);

// GB2312 text cut to at most `maxBytes` without splitting a double-byte character.
std::string boundedGbText(std::string_view text, size_t maxBytes);

// The text before the first "." of a player name (the whole name without one), and the rest
// from that "." on (empty without one).
std::string chatShortName(std::string_view fullName);
std::string chatNameSuffix(std::string_view fullName);

// The views a channel's message is filed into, in filing order: world; faction; system into
// world then faction; private into private then world; any other channel none.
std::vector<ChatView> viewsOfChannel(int channel);

// The badge frame of a row of the channel; empty for a faction row (the row layout's own) and
// for channels no view shows.
std::string rowBadgeFrame(int channel);

// What a row shows as its sender (UTF-8): the plain text the layout's label keeps and the
// tappable text; red for a system row.
struct RowSender {
    std::string plain;
    std::string shown;
    bool red = false;
};
// `ownFullName` is the player's own full name as the server knows it (GB2312); `systemText`
// the string table's "system_message".
RowSender rowSenderOf(const ChatMessage& message, const std::string& ownFullName, const std::string& systemText);

// Row geometry. A row numbered n stands at -(n + 1) × h under the holder's origin.
double rowOffset(int number, double rowHeight);
// Where the holder stands and how high the scroll content is once row n is in; none of either
// while the rows still fit in the view (the holder stays at the view's top edge).
struct HolderPlace {
    double holderY = 0;
    double contentHeight = 0;
};
std::optional<HolderPlace> holderPlaceAfter(int number, double rowHeight, double viewHeight);
// The row that goes when row n comes in: n - 20, or none below 20.
std::optional<int> rowToDrop(int number);

// The receiver (UTF-8 full name) a tap on a row's sender makes: none in the private view, for
// a system row, or when the sender is the player; else the sender text with the player's own
// suffix. `ownFullNameUtf8` is the player's full name converted to UTF-8.
std::optional<std::string> receiverOfTap(ChatView view, int rowChannel, const std::string& plainSender,
                                         const std::string& ownFullNameUtf8);

// The channel button: world goes to faction; faction and private go to world.
ChatView viewAfterChannelTap(ChatView current);
// The channel a view sends on.
int channelOfView(ChatView view);

// The input line's displayed text for a private partner (UTF-8 full name).
std::string privateHint(const std::string& fullNameUtf8);

// The smiley picker: a grid of 8 × 5 cells of 60 px whose bottom-right corner is the picker's
// origin. The smiley number (1 to 36) of a point in the picker's own coordinates; 0 for none.
inline constexpr int kSmileColumns = 8;
inline constexpr int kSmileRows = 5;
inline constexpr double kSmileCell = 60;
int smileAtPoint(double x, double y);
// The typed text (GB2312) with the code of smiley `number` appended.
std::string withSmileCode(const std::string& typedGb, int number);

// The record a send carries: {"cmd": 80, "t", "c" (GB2312), "s" (as the server knows the
// player), and "r" (GB2312) on the private channel only}; none for an empty text.
std::optional<Value> sendRecord(const std::string& typedUtf8, int channel, const std::string& ownFullName,
                                const std::string& receiverUtf8);

}  // namespace vek
