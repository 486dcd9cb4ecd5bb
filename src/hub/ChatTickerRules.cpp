/*
 * Decides how a chat message looks in the hub's ticker, which line it takes and where its parts
 * stand. The functions keep no state: the caller passes in the lines in use and the measured
 * widths.
 */
#include "hub/ChatTickerRules.h"

#include "core/Pack.h"

namespace vek {

std::optional<TickerStyle> tickerStyleOf(int channel) {
    static constexpr Rgb red{255, 0, 0};
    static constexpr Rgb yellow{230, 230, 0};
    static constexpr Rgb white{255, 255, 255};
    switch (channel) {
        case chat_system: return TickerStyle{"sign_chat3.png", true, red, red};
        case chat_world: return TickerStyle{"sign_chat1.png", false, yellow, white};
        case chat_group: return TickerStyle{"sign_chat2.png", false, yellow, white};
        case chat_private: return TickerStyle{"sign_chat4.png", false, yellow, white};
        default: return std::nullopt;
    }
}

// Without a "." find gives npos and substr keeps the whole name.
std::string tickerSenderName(const std::string& sender) { return sender.substr(0, sender.find('.')); }

TickerPlacement placeTickerMessage(bool upperUsed, bool lowerUsed) {
    // The upper line is filled first, even when only the lower one is in use.
    if (!upperUsed) return {false, true};
    if (!lowerUsed) return {false, false};
    return {true, false};
}

// For parts anchored at their centre: a sender 40 wide stands at 125 and ends at 145, where words
// 60 wide, centred at 175, begin.
double tickerSenderX(double senderWidth) { return 105.0 + senderWidth / 2.0; }
double tickerWordsX(double senderWidth, double wordsWidth) { return 105.0 + senderWidth + wordsWidth / 2.0; }

}  // namespace vek
