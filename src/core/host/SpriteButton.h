#pragma once
// The host's sprite button with a long press: a touch held on it for `kLongPressSeconds`
// begins a long press (and its end ends it); a shorter touch that ends on it is a tap, which
// calls the single-tap callback unless setIsNeedSingleClick(false). Each callback gets the
// button's tag at position 1. Touch priority -128, swallowing.

#include "host/engine/Sprite.h"

namespace vek {

class SpriteButton : public Node {
public:
    static constexpr double kLongPressSeconds = 0.4;

    static Ref<SpriteButton> createByQul(const Ref<Sprite>& sprite, Callback onLongTouchBegin, Callback onLongTouchEnd,
                                         Callback onSingleTap);
    const char* kind() const override { return "SpriteButton"; }

    const Ref<Sprite>& getSprite() const { return sprite_; }
    bool isLongPressing() const { return longPress_; }
    void setIsNeedSingleClick(bool need) { needSingleClick_ = need; }
    bool isNeedSingleClick() const { return needSingleClick_; }

    bool takesTouches() const override { return true; }
    int touchPriority() const override { return -128; }
    bool swallowsTouches() const override { return true; }
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

protected:
    void dropCallbacks() override;

private:
    void onHeld(const Args& args);
    void finishTouch(bool tapAllowed, Point location);

    Ref<Sprite> sprite_;
    Callback onLongBegin_;
    Callback onLongEnd_;
    Callback onTap_;
    uint64_t holdTimer_ = 0;
    bool pressing_ = false;
    bool longPress_ = false;
    bool needSingleClick_ = true;
};

}  // namespace vek
