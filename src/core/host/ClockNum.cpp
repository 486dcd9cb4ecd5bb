/*
 * Makes a digit clock, formats its time and hands the clock to its callback at zero.
 */
#include "core/host/ClockNum.h"

#include <cstdio>

namespace vek {

Ref<ClockNum> ClockNum::create(const std::string& text, const std::string& digitImage, double glyphWidth,
                               double glyphHeight, int firstGlyph) {
    auto clock = std::make_shared<ClockNum>();
    clock->initDigits(text, digitImage, glyphWidth, glyphHeight, firstGlyph);
    return clock;
}

// Negative input shows 00:00. Hours appear only from 3600 on, unpadded: 3599 gives 59:59 and 3725
// gives 1:02:05.
std::string ClockNum::clockText(int seconds) {
    const int s = seconds > 0 ? seconds : 0;
    char buf[32];
    if (s >= 3600) {
        std::snprintf(buf, sizeof buf, "%d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    } else {
        std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
    }
    return buf;
}

void ClockNum::reachedZero() {
    const Callback callback = onZero_;  // the handler may set another one
    callback(refOf(this));
}

}  // namespace vek
