/*
 * Keeps a number and its digit label in step through setNum, which the timer step and the public
 * setters share. A nonzero timer_ means a count is running.
 */
#include "core/host/LeftNum.h"

#include <cstdlib>

namespace vek {

Ref<LeftNum> LeftNum::create(const std::string& text, const std::string& digitImage, double glyphWidth,
                             double glyphHeight, int firstGlyph) {
    auto node = std::make_shared<LeftNum>();
    node->initDigits(text, digitImage, glyphWidth, glyphHeight, firstGlyph);
    return node;
}

void LeftNum::initDigits(const std::string& text, const std::string& digitImage, double glyphWidth,
                         double glyphHeight, int firstGlyph) {
    label_ = LabelAtlas::create(text, digitImage, glyphWidth, glyphHeight, firstGlyph);
    addChild(label_);
    setContentSize(label_->getContentSize());
    // Text without a leading number gives 0, and "12a" gives 12, while the label shows the text as
    // passed.
    num_ = std::atoi(text.c_str());
}

void LeftNum::setNum(int n) {
    num_ = n;
    label_->setString(textFor(n));
    setContentSize(label_->getContentSize());
}

void LeftNum::show(int n) {
    stopAuto();
    setNum(n);
}

void LeftNum::startAutoSubOne(int n) {
    // Without this a second start would leave the old timer running, and the number would drop
    // twice a second.
    stopAuto();
    setNum(n);
    timer_ = schedule(register_(this, &LeftNum::onSecond), 1.0);
}

void LeftNum::changeValueFromQul(int n) { setNum(n); }

void LeftNum::stopAuto() {
    if (timer_ != 0) unschedule(timer_);
    timer_ = 0;
}

void LeftNum::onSecond(const Args&) {
    // From 2, the first step shows 1 and returns; the second shows 0, stops the timer and calls
    // reachedZero. A count started at 0 ends on its first step.
    if (num_ > 0) setNum(num_ - 1);
    if (num_ > 0) return;
    stopAuto();
    const Ref<Node> keep = refOf(this);  // the zero handler may remove the counter
    reachedZero();
}

}  // namespace vek
