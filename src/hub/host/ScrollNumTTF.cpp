/*
 * Rolls a label's number from one value to another on a scheduled callback. Starting a roll
 * cancels the one in progress; each tick adds its time and writes an interpolated number until the
 * duration is reached, when the exact target is written and the timer dropped. A timer id of 0
 * means that no roll is running.
 */
#include "hub/host/ScrollNumTTF.h"

#include <algorithm>
#include <cmath>

namespace vek::hubhost {

namespace {

// The number `share` (0..1) of the way from `from` to `to`, for any two numbers: the distance
// is taken in long double, and the result never leaves the two ends.
long long between(long long from, long long to, double share) {
    // Converting before subtracting keeps the distance from overflowing when the ends lie far
    // apart.
    const long double value =
        static_cast<long double>(from) + (static_cast<long double>(to) - static_cast<long double>(from)) * share;
    const long long low = std::min(from, to);
    const long long high = std::max(from, to);
    // The ends are returned as integers, so llround sees just values strictly between them. From
    // 100 to 0 at a share of 0.25 the result is 75.
    if (value <= static_cast<long double>(low)) return low;
    if (value >= static_cast<long double>(high)) return high;
    return std::llround(value);
}

}  // namespace

Ref<ScrollNumTTF> ScrollNumTTF::create(const std::string& text, const std::string& fontName, double fontSize,
                                       double strokeWidth, Color3B strokeColor) {
    auto label = std::make_shared<ScrollNumTTF>();
    label->setFontName(fontName);
    label->setFontSize(fontSize);
    label->setString(text);
    label->strokeWidth_ = strokeWidth;
    label->strokeColor_ = strokeColor;
    return label;
}

void ScrollNumTTF::setFromTo(double seconds, long long from, long long to, int /*steps*/) {
    if (timer_ != 0) unschedule(timer_);
    timer_ = 0;
    from_ = from;
    to_ = to;
    duration_ = seconds;
    elapsed_ = 0;
    // A zero or negative time shows the target at once and schedules nothing.
    if (seconds <= 0 || from == to) {
        setString(std::to_string(to));
        return;
    }
    setString(std::to_string(from));
    timer_ = schedule(register_(this, &ScrollNumTTF::onRoll));
}

void ScrollNumTTF::onRoll(const Args& args) {
    elapsed_ += args.number(1);
    if (elapsed_ >= duration_) {
        setString(std::to_string(to_));
        unschedule(timer_);
        timer_ = 0;
        return;
    }
    const double share = elapsed_ / duration_;
    setString(std::to_string(between(from_, to_, share)));
}

}  // namespace vek::hubhost
