#pragma once
// A pop-up that closes when touched outside its content rectangle. Touch enabled, priority
// -128, swallowing and modal. At "began" of a touch it takes:
// - outside the rectangle (setAllowSize, world points; a rectangle of size 0 counts as
//   everywhere outside): the pop-up removes itself from its parent with clean-up, then runs
//   the remove callback (no arguments);
// - inside: runs the touch callback with the phase "began" at position 1 and x, y at 2 and 3.
// Its own menus and buttons, drawn above it, take their touches first.

#include "host/engine/Layer.h"

namespace vek {

class ContentDialogLayer : public Layer {
public:
    ContentDialogLayer();
    static Ref<ContentDialogLayer> create();
    const char* kind() const override { return "ContentDialogLayer"; }

    void setAllowSize(double x, double y, double width, double height) { allow_ = Rect{{x, y}, {width, height}}; }
    Rect getAllowRect() const { return allow_; }
    void setQulRemoveCallBack(Callback callback) { onRemove_ = std::move(callback); }
    void setQulCallBack(Callback callback) { onTouch_ = std::move(callback); }

    bool onTouchBegan(const Touch& touch) override;

protected:
    void dropCallbacks() override;

private:
    Rect allow_;
    Callback onRemove_;
    Callback onTouch_;
};

}  // namespace vek
