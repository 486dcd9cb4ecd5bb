/*
 * Drives a progress bar as the row's selection background and recolours the row's labels along
 * with it. attach comes first, as it makes the bar and keeps the labels that the other methods
 * change. The fill runs under one tag, so each change of state can stop an earlier fill.
 */
#include "faction/RowHighlight.h"

#include "host/engine/Actions.h"
#include "host/engine/Sprite.h"

namespace vek {

namespace {

constexpr int kBarActionTag = 0x5248;

}  // namespace

void RowHighlight::attach(Node& row, std::vector<Ref<Node>> labels) {
    Ref<Sprite> sprite = Sprite::createWithSpriteFrameName("bg_bt1.png");
    sprite->setColor(kRowBarTint);
    bar_ = ProgressTimer::create(sprite);
    bar_->setType(ProgressType::Bar);
    bar_->setMidpoint({0, 0.5});
    bar_->setBarChangeRate({1, 0});
    bar_->setPercentage(0);
    const Size size = row.getContentSize();
    bar_->setPosition(size.width / 2, size.height / 2);
    row.addChild(bar_, -1);
    labels_ = std::move(labels);
}

void RowHighlight::on(double seconds) {
    on_ = true;
    if (bar_) {
        bar_->stopActionByTag(kBarActionTag);
        Ref<Action> fill = ProgressFromTo::create(seconds, 0, 100);
        fill->setTag(kBarActionTag);
        bar_->runAction(fill);
    }
    for (const Ref<Node>& label : labels_) {
        if (label) label->setColor(kRowLabelOn);
    }
}

void RowHighlight::full() {
    // Sets the flag and the label colours; the zero-length fill it starts is stopped below and the
    // percentage set directly.
    on(0);
    if (bar_) {
        bar_->stopActionByTag(kBarActionTag);
        bar_->setPercentage(100);
    }
}

void RowHighlight::off() {
    on_ = false;
    if (bar_) {
        // A fill still running would raise the percentage again after it is set to 0.
        bar_->stopActionByTag(kBarActionTag);
        bar_->setPercentage(0);
    }
    for (const Ref<Node>& label : labels_) {
        if (label) label->setColor(kRowLabelOff);
    }
}

}  // namespace vek
