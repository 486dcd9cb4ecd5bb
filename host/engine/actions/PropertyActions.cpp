// The property actions: each reads its start value when it starts and sets the exact end
// value at t = 1.
#include <algorithm>
#include <cmath>

#include "host/engine/Node.h"
#include "host/engine/ProgressTimer.h"
#include "host/engine/actions/FadeTo.h"
#include "host/engine/actions/JumpBy.h"
#include "host/engine/actions/MoveBy.h"
#include "host/engine/actions/MoveTo.h"
#include "host/engine/actions/ProgressFromTo.h"
#include "host/engine/actions/ProgressTo.h"
#include "host/engine/actions/RotateBy.h"
#include "host/engine/actions/RotateTo.h"
#include "host/engine/actions/ScaleBy.h"
#include "host/engine/actions/ScaleTo.h"
#include "host/engine/actions/TintTo.h"

namespace vek {

namespace {

// At t = 1 rounding can miss the end value slightly, which is why the update methods set the end
// directly.
double lerp(double from, double to, double t) { return from + (to - from) * t; }

// Rounds to the nearest integer where a bare cast would cut off: 0 to 255 at t = 0.5 is 127.5 and
// gives 128.
int lerpInt(int from, int to, double t) { return static_cast<int>(std::lround(lerp(from, to, t))); }

// The difference is taken outside uint8_t, so a falling channel does not wrap: 200 to 100 at t =
// 0.25 gives 175. With t in 0..1 the result lies between the two ends and fits a byte.
uint8_t lerpByte(uint8_t from, uint8_t to, double t) { return static_cast<uint8_t>(lerpInt(from, to, t)); }

}  // namespace

Ref<MoveTo> MoveTo::create(double duration, Point to) { return std::make_shared<MoveTo>(duration, to); }
void MoveTo::startWithTarget(Node* target) {
    // The base call comes first in each of these start methods; it records the target and clears
    // the done and cancelled flags of an earlier run.
    IntervalAction::startWithTarget(target);
    from_ = target->getPosition();
}
void MoveTo::update(double t) {
    // target() can be used unchecked in these updates because IntervalAction::progressTo calls
    // update only while the node exists.
    target()->setPosition(t >= 1 ? to_ : Point{lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t)});
}

Ref<MoveBy> MoveBy::create(double duration, Point delta) { return std::make_shared<MoveBy>(duration, delta); }
void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->getPosition();
}
// Each step is worked out from the start position, not the last one, so rounding does not build
// up. A position set by other code during the run is overwritten: from 10 by 100, t = 0.25 gives
// 35 whatever was there.
void MoveBy::update(double t) { target()->setPosition(t >= 1 ? from_ + delta_ : from_ + delta_ * t); }

Ref<JumpBy> JumpBy::create(double duration, Point delta, double height, int jumps) {
    return std::make_shared<JumpBy>(duration, delta, height, jumps);
}
void JumpBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->getPosition();
}
void JumpBy::update(double t) {
    if (t >= 1) {
        target()->setPosition(from_ + delta_);
        return;
    }
    // The fraction of the current hop, from 0 up to but not including 1.
    const double hop = std::fmod(t * jumps_, 1.0);
    // The factor 4 makes the parabola peak at height_ in mid-hop. With 2 jumps of height 40, t =
    // 0.25 gives hop 0.5 and a lift of 40; t = 0.5 gives hop 0 and no lift.
    const double lift = height_ * 4 * hop * (1 - hop);
    target()->setPosition(from_.x + delta_.x * t, from_.y + delta_.y * t + lift);
}

Ref<ScaleTo> ScaleTo::create(double duration, double scale) {
    return std::make_shared<ScaleTo>(duration, scale, scale);
}
Ref<ScaleTo> ScaleTo::create(double duration, double scaleX, double scaleY) {
    return std::make_shared<ScaleTo>(duration, scaleX, scaleY);
}
void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}
void ScaleTo::update(double t) {
    if (t >= 1) {
        target()->setScale(toX_, toY_);
    } else {
        target()->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
    }
}

Ref<ScaleBy> ScaleBy::create(double duration, double factor) {
    return std::make_shared<ScaleBy>(duration, factor, factor);
}
Ref<ScaleBy> ScaleBy::create(double duration, double factorX, double factorY) {
    return std::make_shared<ScaleBy>(duration, factorX, factorY);
}
void ScaleBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}
void ScaleBy::update(double t) {
    // The factor applies to the scale found at the start: 2 by 1.5 ends at 3 and passes 2.5
    // halfway. A second run starts from 3 and ends at 4.5.
    const double toX = fromX_ * byX_, toY = fromY_ * byY_;
    if (t >= 1) {
        target()->setScale(toX, toY);
    } else {
        target()->setScale(lerp(fromX_, toX, t), lerp(fromY_, toY, t));
    }
}

Ref<FadeTo> FadeTo::create(double duration, int opacity) { return std::make_shared<FadeTo>(duration, opacity); }
void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->getOpacity();
}
// Opacity moves in whole numbers, so a long fade may set the same value on several steps.
void FadeTo::update(double t) { target()->setOpacity(t >= 1 ? to_ : lerpInt(from_, to_, t)); }

Ref<TintTo> TintTo::create(double duration, Color3B color) { return std::make_shared<TintTo>(duration, color); }
Ref<TintTo> TintTo::create(double duration, int r, int g, int b) {
    // Clamped before narrowing, since a bare cast would wrap 300 to 44 instead of giving 255.
    const auto channel = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
    return create(duration, Color3B{channel(r), channel(g), channel(b)});
}
void TintTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->getColor();
}
void TintTo::update(double t) {
    if (t >= 1) {
        target()->setColor(to_);
    } else {
        target()->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
    }
}

Ref<RotateTo> RotateTo::create(double duration, double degrees) {
    return std::make_shared<RotateTo>(duration, degrees);
}
void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // fmod keeps the sign, so a rotation of -370 becomes -10 and whole turns drop out of the
    // motion.
    from_ = std::fmod(target->getRotation(), 360.0);
    diff_ = std::fmod(to_, 360.0) - from_;
    // From 350 to 10 the difference of -340 becomes 20, so the node turns on through 360 rather
    // than back.
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}
// The end sets to_ as given, not from_ + diff_: in the 350 to 10 case the value climbs towards 370
// and then becomes 10. From 0 to 720 the difference is 0, so the node stands still until the end
// sets 720.
void RotateTo::update(double t) { target()->setRotation(t >= 1 ? to_ : from_ + diff_ * t); }

Ref<RotateBy> RotateBy::create(double duration, double degrees) {
    return std::make_shared<RotateBy>(duration, degrees);
}
void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->getRotation();
}
// No reduction by 360 here, so 720 degrees makes two full turns, unlike RotateTo.
void RotateBy::update(double t) { target()->setRotation(t >= 1 ? from_ + by_ : from_ + by_ * t); }

Ref<ProgressTo> ProgressTo::create(double duration, double percentage) {
    return std::make_shared<ProgressTo>(duration, percentage);
}
void ProgressTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    // On a node that is not a ProgressTimer the action still takes its full time but changes
    // nothing.
    from_ = timer ? timer->getPercentage() : 0;
    if (from_ >= 100) from_ = 0;  // a full bar runs again from empty
}
void ProgressTo::update(double t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(target())) timer->setPercentage(t >= 1 ? to_ : lerp(from_, to_, t));
}

Ref<ProgressFromTo> ProgressFromTo::create(double duration, double from, double to) {
    return std::make_shared<ProgressFromTo>(duration, from, to);
}
// Nothing is captured from the node, as both ends came with the constructor.
void ProgressFromTo::startWithTarget(Node* target) { IntervalAction::startWithTarget(target); }
void ProgressFromTo::update(double t) {
    // The first update replaces whatever percentage the timer had: from 20 to 80, t = 0.5 sets 50.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target())) timer->setPercentage(t >= 1 ? to_ : lerp(from_, to_, t));
}

}  // namespace vek
