/*
 * Places a thumb sprite along a track in proportion to a whole count. Creation and later changes
 * go through the same setter, so the number and the thumb agree.
 */
#include "hub/host/ButtonCount.h"

#include <algorithm>

namespace vek::hubhost {

Ref<ButtonCount> ButtonCount::create(const std::string& trackFrame, const std::string& thumbFrame, int count,
                                     int total) {
    auto slider = std::make_shared<ButtonCount>();
    slider->total_ = std::max(total, 0);
    slider->track_ = Sprite::createWithSpriteFrameName(trackFrame);
    slider->thumb_ = Sprite::createWithSpriteFrameName(thumbFrame);
    slider->addChild(slider->track_);
    slider->addChild(slider->thumb_, 1);
    slider->setContentSize(slider->track_->getContentSize());
    // Comes last, since the clamp needs the total and the thumb's place needs the track's width.
    slider->setNowCount(count);
    return slider;
}

void ButtonCount::setNowCount(int count) {
    count_ = std::clamp(count, 0, total_);
    const double width = track_ ? track_->getContentSize().width : 0.0;
    const double share = total_ > 0 ? static_cast<double>(count_) / total_ : 0.0;
    // With a total of 10 and a width of 200, a count of 5 puts the thumb at 0 and a count of 10 at
    // 100.
    if (thumb_) thumb_->setPosition(width * (share - 0.5), 0);
}

void ButtonCount::describeFields(std::string& out) const {
    out += " count=" + std::to_string(count_) + "/" + std::to_string(total_);
}

}  // namespace vek::hubhost
