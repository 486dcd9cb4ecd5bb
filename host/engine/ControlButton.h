#pragma once
// A push button: fires its callback (tag at position 1, the button at position 2) when a touch
// that began on it ends on it. Touch priority -128, swallowing. Anchor (0.5, 0.5).

#include <string>

#include "host/engine/Node.h"

namespace vek {

class ControlButton : public Node {
public:
    ControlButton();
    static Ref<ControlButton> create(const std::string& title = "", const std::string& fontName = "",
                                     double fontSize = 12);
    const char* kind() const override { return "ControlButton"; }

    const std::string& getTitle() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }
    const std::string& getBackgroundFrame() const { return background_; }
    void setBackgroundFrame(const std::string& frame) { background_ = frame; }
    void setPreferredSize(Size size) { setContentSize(size); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isHighlighted() const { return highlighted_; }
    int getTouchPriority() const { return priority_; }
    void setTouchPriority(int priority) { priority_ = priority; }

    const Callback& getCallback() const { return callback_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Calls the callback when enabled; false when disabled or without callback.
    bool activate();

    bool takesTouches() const override { return enabled_; }
    int touchPriority() const override { return priority_; }
    bool swallowsTouches() const override { return true; }
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

protected:
    void describeFields(std::string& out) const override;
    void dropCallbacks() override { callback_ = Callback(); }

private:
    std::string title_;
    std::string background_;
    Callback callback_;
    bool enabled_ = true;
    bool highlighted_ = false;
    int priority_ = -128;
};

}  // namespace vek
