#pragma once
// The hub's two-line chat ticker: how a message of each channel looks and which line it takes.

#include <optional>
#include <string>

namespace vek {

struct Rgb {
    int r = 255;
    int g = 255;
    int b = 255;
    bool operator==(const Rgb&) const = default;
};

struct TickerStyle {
    std::string iconFrame;
    bool systemSender = false;  // the sender is the string-table text "system_message"
    Rgb senderColour;
    Rgb wordsColour;
};

// The look of a channel's messages; none for channels the ticker ignores (area, pop-up...).
std::optional<TickerStyle> tickerStyleOf(int channel);

// The sender as shown: the name cut before its first ".".
std::string tickerSenderName(const std::string& sender);

// Which line a new message takes, given the lines in use.
struct TickerPlacement {
    bool shiftUp = false;  // the upper line goes, the lower one moves up first
    bool upper = false;    // the message takes the upper line (else the lower one)
};
TickerPlacement placeTickerMessage(bool upperUsed, bool lowerUsed);

// The x of the parts of a line.
inline constexpr double kTickerIconX = 95.0;
inline constexpr double kTickerUpperY = 50.0;
inline constexpr double kTickerLowerY = 25.0;
double tickerSenderX(double senderWidth);
double tickerWordsX(double senderWidth, double wordsWidth);

}  // namespace vek
