/*
 * Keeps a progress node's size and percentage: the size comes from the sprite it is given, the
 * percentage is held in 0..100, and the text description shows the percentage and frame name.
 */
#include "host/engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vek {

ProgressTimer::ProgressTimer() { setAnchorPoint({0.5, 0.5}); }

Ref<ProgressTimer> ProgressTimer::create(const Ref<Sprite>& sprite) {
    auto timer = std::make_shared<ProgressTimer>();
    timer->setSprite(sprite);
    return timer;
}

void ProgressTimer::setSprite(const Ref<Sprite>& sprite) {
    sprite_ = sprite;
    // Read once, here: a later frame change on the sprite does not pass through this call. A null
    // sprite leaves the earlier size.
    if (sprite_) setContentSize(sprite_->getContentSize());
}

void ProgressTimer::setPercentage(double percentage) {
    // A share computed from a zero total (0 / 0) reads as an empty bar.
    percentage_ = std::isnan(percentage) ? 0.0 : std::clamp(percentage, 0.0, 100.0);
}

void ProgressTimer::describeFields(std::string& out) const {
    char buf[48];
    std::snprintf(buf, sizeof buf, " percent=%g", percentage_);
    out += buf;
    if (sprite_ && !sprite_->getDisplayFrameName().empty()) out += " frame=\"" + sprite_->getDisplayFrameName() + "\"";
}

}  // namespace vek
