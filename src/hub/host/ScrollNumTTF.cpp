#include "hub/host/ScrollNumTTF.h"

#include <cmath>

namespace vek::hubhost {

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
    setString(std::to_string(from_ + std::llround(static_cast<double>(to_ - from_) * share)));
}

}  // namespace vek::hubhost
