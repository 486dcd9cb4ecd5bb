/*
 * Tells a tap from a long press on a sprite. onTouchBegan starts the hold timer, onHeld marks the
 * press as long when it fires, and finishTouch picks the callback on release or cancel. pressing_
 * spans the touch, and holdTimer_ is nonzero only while the timer is pending.
 */
#include "core/host/SpriteButton.h"

namespace vek {

Ref<SpriteButton> SpriteButton::createByQul(const Ref<Sprite>& sprite, Callback onLongTouchBegin,
                                            Callback onLongTouchEnd, Callback onSingleTap) {
    auto button = std::make_shared<SpriteButton>();
    // A null sprite is replaced by an empty one, so the lines below can use sprite_ freely.
    button->sprite_ = sprite ? sprite : Sprite::create();
    button->setContentSize(button->sprite_->getContentSize());
    button->setAnchorPoint({0.5, 0.5});
    const Size size = button->getContentSize();
    button->sprite_->setPosition(size.width / 2, size.height / 2);
    button->addChild(button->sprite_);
    button->onLongBegin_ = std::move(onLongTouchBegin);
    button->onLongEnd_ = std::move(onLongTouchEnd);
    button->onTap_ = std::move(onSingleTap);
    return button;
}

bool SpriteButton::onTouchBegan(const Touch& touch) {
    // A second touch during a press is refused, so one press owns the timer and flags.
    if (pressing_ || !worldBoundingBox().contains(touch.location)) return false;
    pressing_ = true;
    longPress_ = false;
    holdTimer_ = schedule(register_(this, &SpriteButton::onHeld), 0, 1, kLongPressSeconds);
    return true;
}

void SpriteButton::onHeld(const Args&) {
    // The timer has fired, so its id is forgotten and finishTouch will not unschedule it.
    holdTimer_ = 0;
    if (!pressing_) return;
    longPress_ = true;
    onLongBegin_(getTag());
}

void SpriteButton::onTouchEnded(const Touch& touch) { finishTouch(true, touch.location); }

void SpriteButton::onTouchCancelled(const Touch& touch) { finishTouch(false, touch.location); }

void SpriteButton::finishTouch(bool tapAllowed, Point location) {
    if (!pressing_) return;
    pressing_ = false;
    // A release before the hold time cancels the timer, or the long press would still begin.
    if (holdTimer_ != 0) unschedule(holdTimer_);
    holdTimer_ = 0;
    const Ref<SpriteButton> keep = refOf(this);  // a callback may remove the button
    // A long press gets its end call even when cancelled or released outside, and never counts as
    // a tap. A tap needs a real release inside the button with needSingleClick_ on.
    if (longPress_) {
        longPress_ = false;
        onLongEnd_(getTag());
    } else if (tapAllowed && needSingleClick_ && worldBoundingBox().contains(location)) {
        onTap_(getTag());
    }
}

void SpriteButton::dropCallbacks() {
    onLongBegin_ = Callback();
    onLongEnd_ = Callback();
    onTap_ = Callback();
}

}  // namespace vek
