/*
 * Keeps a number and its digit label in step through setNum, which also refreshes the node's size.
 * The countdown is one repeating timer, whose id is 0 while nothing counts.
 */
#include "fight/host/LeftNum.h"

#include <cstdlib>

namespace vek {

Ref<LeftNum> LeftNum::create(const std::string& text, const std::string& digitImage, double glyphWidth,
                             double glyphHeight, int firstGlyph) {
    auto node = std::make_shared<LeftNum>();
    node->label_ = LabelAtlas::create(text, digitImage, glyphWidth, glyphHeight, firstGlyph);
    node->addChild(node->label_);
    node->setContentSize(node->label_->getContentSize());
    // Text that does not start with a number counts as 0.
    node->num_ = std::atoi(text.c_str());
    return node;
}

void LeftNum::setNum(int n) {
    num_ = n;
    label_->setString(std::to_string(n));
    setContentSize(label_->getContentSize());
}

void LeftNum::show(int n) {
    stopAuto();
    setNum(n);
}

void LeftNum::startAutoSubOne(int n) {
    // Ends a running count first, so that two timers never subtract together.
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
    if (num_ <= 0) {
        stopAuto();
        return;
    }
    setNum(num_ - 1);
    // Stops on the tick that reaches 0: from 2 the label shows 1, then 0, and isCounting is
    // already false.
    if (num_ <= 0) stopAuto();
}

}  // namespace vek
