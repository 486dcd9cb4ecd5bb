/*
 * Turns chat data into decisions without touching the panel or keeping any state: each function
 * works only from its arguments. Received text is first cut to its bounds by readChatMessage, and
 * the resulting ChatMessage then drives the sender text. Player names and contents arrive in
 * GB2312 while labels show UTF-8, so conversion happens here, where a row's text or an outgoing
 * record is built.
 */
#include "chat/ChatRules.h"

#include <cmath>

#include "core/Pack.h"
#include "core/host/SmileLabel.h"
#include "core/host/UtilTools.h"

namespace vek {

namespace {

std::string textMember(ValueRef message, const char* key, size_t maxBytes) {
    const ValueRef member = message[key];
    return member.isString() ? boundedGbText(member.asString(), maxBytes) : std::string();
}

}  // namespace

std::string boundedGbText(std::string_view text, size_t maxBytes) {
    size_t end = 0;
    while (end < text.size()) {
        // A byte below 0x80 stands alone; another one leads a pair. With maxBytes 3 and two
        // double-byte characters, end moves from 0 to 2, then 2 + 2 exceeds 3 and two bytes are
        // kept. The second test drops a lead byte whose partner is missing at the end of the text.
        const size_t width = static_cast<unsigned char>(text[end]) < 0x80 ? 1 : 2;
        if (end + width > maxBytes || end + width > text.size()) break;
        end += width;
    }
    return std::string(text.substr(0, end));
}

ChatMessage readChatMessage(ValueRef message) {
    ChatMessage out;
    if (message["t"].isInt()) out.channel = message["t"].asInt(-1);
    out.sender = textMember(message, "s", kMaxChatNameBytes);
    out.receiver = textMember(message, "r", kMaxChatNameBytes);
    out.content = textMember(message, "c", kMaxChatTextBytes);
    return out;
}

std::string chatShortName(std::string_view fullName) {
    // Without a dot, find gives npos, which substr takes as "up to the end", so the whole name
    // comes back.
    return std::string(fullName.substr(0, fullName.find('.')));
}

std::string chatNameSuffix(std::string_view fullName) {
    const size_t dot = fullName.find('.');
    return dot == std::string_view::npos ? std::string() : std::string(fullName.substr(dot));
}

std::vector<ChatView> viewsOfChannel(int channel) {
    switch (channel) {
        case chat_world: return {ChatView::World};
        case chat_group: return {ChatView::Faction};
        case chat_system: return {ChatView::World, ChatView::Faction};
        case chat_private: return {ChatView::Private, ChatView::World};
        default: return {};
    }
}

std::string rowBadgeFrame(int channel) {
    switch (channel) {
        case chat_world: return "sign_chat1.png";
        case chat_private: return "sign_chat4.png";
        case chat_system: return "sign_chat3.png";
        default: return "";
    }
}

RowSender rowSenderOf(const ChatMessage& message, const std::string& ownFullName, const std::string& systemText) {
    RowSender out;
    if (message.channel == chat_system) {
        out.plain = systemText;
        out.shown = systemText;
        out.red = true;
        return out;
    }
    out.plain = UtilTools::GB2312ToUTF8(chatShortName(message.sender));
    out.shown = out.plain;
    if (message.channel == chat_private) {
        // Both names are still GB2312 here, so they compare byte for byte; converting only one
        // side would break the match for names beyond ASCII.
        if (message.receiver == ownFullName) {
            out.shown = out.plain + "对我说";
        } else {
            out.shown = "我对" + UtilTools::GB2312ToUTF8(chatShortName(message.receiver)) + "说";
        }
    }
    return out;
}

double rowOffset(int number, double rowHeight) { return -(number + 1) * rowHeight; }

// With rows of 50 in a view of 400, row 7 fills exactly 400 and gives none, while row 8 gives 450
// for both values. Row 24 gives a holder at 1250 but a content height of 1000: row offsets keep
// growing with the number, while the height stops at 20 rows.
std::optional<HolderPlace> holderPlaceAfter(int number, double rowHeight, double viewHeight) {
    const double filled = (number + 1) * rowHeight;
    if (filled <= viewHeight) return std::nullopt;
    const int rows = number + 1 < kChatRowsPerView ? number + 1 : kChatRowsPerView;
    return HolderPlace{filled, rows * rowHeight};
}

std::optional<int> rowToDrop(int number) {
    if (number < kChatRowsPerView) return std::nullopt;
    return number - kChatRowsPerView;
}

std::optional<std::string> receiverOfTap(ChatView view, int rowChannel, const std::string& plainSender,
                                         const std::string& ownFullNameUtf8) {
    if (view == ChatView::Private || rowChannel == chat_system) return std::nullopt;
    // The sender text carries no suffix, so the player's own is cut off before comparing. For a
    // player "Ann.s5", a tap on "Bob" gives "Bob.s5".
    if (plainSender == chatShortName(ownFullNameUtf8)) return std::nullopt;
    return plainSender + chatNameSuffix(ownFullNameUtf8);
}

ChatView viewAfterChannelTap(ChatView current) {
    return current == ChatView::World ? ChatView::Faction : ChatView::World;
}

int channelOfView(ChatView view) {
    switch (view) {
        case ChatView::Faction: return chat_group;
        case ChatView::Private: return chat_private;
        default: return chat_world;
    }
}

std::string privateHint(const std::string& fullNameUtf8) {
    return "发送消息给" + chatShortName(fullNameUtf8) + ":";
}

int smileAtPoint(double x, double y) {
    const double width = kSmileColumns * kSmileCell;
    const double height = kSmileRows * kSmileCell;
    // Written as a negated range test so that a NaN coordinate is refused too, before the casts to
    // int below.
    if (!(x >= -width && x <= 0 && y >= 0 && y <= height)) return 0;
    // The clamps catch the far edges: x = 0 would give column 9 and y = 0 row 5. Point (-470, 290)
    // is column 1, row 0, smiley 1; point (-1, 1) is column 8, row 4, cell 40, which lies beyond
    // the last smiley and gives 0.
    const int column = std::min(static_cast<int>(std::floor((x + width) / kSmileCell)) + 1, kSmileColumns);
    const int row = std::min(static_cast<int>(std::floor((height - y) / kSmileCell)), kSmileRows - 1);
    const int number = row * kSmileColumns + column;
    return number <= kSmileCount ? number : 0;
}

std::string withSmileCode(const std::string& typedGb, int number) {
    // Pads to three digits by keeping the last three: 7 becomes "007", and 36 becomes "0036", then
    // "036".
    std::string code = "00" + std::to_string(number);
    return typedGb + std::string(kSmilePrefix) + code.substr(code.size() - 3);
}

std::optional<Value> sendRecord(const std::string& typedUtf8, int channel, const std::string& ownFullName,
                                const std::string& receiverUtf8) {
    if (typedUtf8.empty()) return std::nullopt;
    Value record = Value::object();
    record.set("cmd", command_chat);
    record.set("t", channel);
    record.set("c", UtilTools::UTF8ToGB2312(typedUtf8));
    // The own name is already in GB2312 and goes in as it is, unlike the typed text and the
    // receiver.
    record.set("s", ownFullName);
    if (channel == chat_private) record.set("r", UtilTools::UTF8ToGB2312(receiverUtf8));
    return record;
}

}  // namespace vek
