#pragma once
// A tappable item of a Menu. Activating an enabled item calls its callback with the item's
// tag at position 1 and the item itself at position 2. Anchor (0.5, 0.5).

#include "host/engine/Node.h"

namespace vek {

class MenuItem : public Node {
public:
    MenuItem();
    static Ref<MenuItem> create(Callback callback = {});
    const char* kind() const override { return "MenuItem"; }

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isSelected() const { return selected_; }
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    // Calls the callback when enabled; false when disabled or without callback.
    virtual bool activate();

    const Callback& getCallback() const { return callback_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void registerScriptTapHandler(Callback callback) { setCallback(std::move(callback)); }
    void unregisterScriptTapHandler() { callback_ = Callback(); }

    // The item's frame in world space (the menu's hit test).
    Rect rect() const { return worldBoundingBox(); }

protected:
    void describeFields(std::string& out) const override;
    void dropCallbacks() override { callback_ = Callback(); }

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace vek
