/*
 * Shows a value that can grow by itself, worked out afresh on each tick from a base, a speed and
 * the fight-clock seconds since an origin, so uneven ticks add up no error. Setting a value
 * through showNowValue moves both base and origin; startAutoAdd moves the origin alone. Leaving
 * the scene ends the actions and the rise timer.
 */
#include "fight/VekProgressTimer.h"

#include <algorithm>

#include "core/host/VekMgr.h"
#include "fight/BarMath.h"
#include "host/engine/Actions.h"

namespace vek {

Ref<VekProgressTimer> VekProgressTimer::create(const Ref<Sprite>& sprite) {
    auto bar = std::make_shared<VekProgressTimer>();
    bar->setSprite(sprite ? sprite : Sprite::create());
    return bar;
}

void VekProgressTimer::initWithSpriteAndData(const Ref<Sprite>& sprite, double now, double speed, double maximum,
                                             double share) {
    setSprite(sprite ? sprite : Sprite::create());
    initWithData(now, speed, maximum, share);
}

void VekProgressTimer::initWithData(double now, double speed, double maximum, double share) {
    if (share >= 0) share_ = share;
    now_ = now;
    speed_ = speed;
    maximum_ = maximum;
    offset_ = 0;
    base_ = now;
    showPercentOf(now_);
}

double VekProgressTimer::secondsSinceOrigin() const { return shareVekMgr().pkSecondNow() + offset_; }

// When barPercent gives no percentage, the bar keeps the one it has.
void VekProgressTimer::showPercentOf(double value) {
    if (std::optional<double> percent = barPercent(value, maximum_, share_)) setPercentage(*percent);
}

void VekProgressTimer::startAutoAdd() {
    // A second call must not move the origin or schedule a second timer.
    if (riseTimer_ != 0) return;
    // Started at clock 12, the offset is -12, so at clock 15 secondsSinceOrigin gives 3.
    offset_ = -shareVekMgr().pkSecondNow();
    riseTimer_ = schedule(register_(this, &VekProgressTimer::onRise), 0);
}

void VekProgressTimer::stopAutoAdd() {
    if (riseTimer_ != 0) unschedule(riseTimer_);
    riseTimer_ = 0;
}

void VekProgressTimer::onRise(const Args&) {
    // A full bar stays silent but keeps its timer, so it rises again once a lower value is set.
    if (now_ >= maximum_) return;
    now_ = risenValue(base_, speed_, secondsSinceOrigin(), maximum_);
    const Callback target = backControl_;
    target(now_);
    showPercentOf(now_);
    writeLabel(now_);
}

void VekProgressTimer::writeLabel(double value) {
    if (!label_) return;
    const std::string text = barLabel(value, maximum_);
    if (label_->getString() != text) label_->setString(text);
}

void VekProgressTimer::setNowValue(double value) { now_ = std::min(value, maximum_); }

void VekProgressTimer::showNowValue(double value, double seconds) {
    base_ = value;
    offset_ = -shareVekMgr().pkSecondNow();
    now_ = std::min(value, maximum_);
    if (seconds <= 0) {
        showPercentOf(now_);
        return;
    }
    // An earlier ProgressTo would otherwise go on pulling the bar towards its old target.
    stopAllActions();
    if (std::optional<double> percent = barPercent(now_, maximum_, share_)) {
        runAction(ProgressTo::create(seconds, *percent));
    }
}

void VekProgressTimer::showNowValueWithBackControl(double value) {
    showNowValue(value, 0);
    const Callback target = backControl_;
    target(now_);
}

void VekProgressTimer::onExit() {
    stopAllActions();
    stopAutoAdd();
    ProgressTimer::onExit();
}

}  // namespace vek
