#pragma once
// A window-sized node that can take touches.
//
// Touch handling: a layer takes touches while touch is enabled. With a touch callback
// (registerScriptTouchHandler) the layer claims every touch offered to it and calls the
// callback with the phase name at position 1 ("began", "moved", "ended", "cancelled") and
// the touch point's x and y at positions 2 and 3; the callback gives no answer back, so it
// gets every phase of each touch it was offered. A modal layer claims every touch offered to
// it and does nothing with it. Any other layer claims nothing. Defaults: priority 0, no
// swallowing, not modal.

#include "host/engine/Node.h"

namespace vek {

class Layer : public Node {
public:
    Layer();
    static Ref<Layer> create();
    const char* kind() const override { return "Layer"; }

    bool isTouchEnabled() const { return touch_.enabled; }
    virtual void setTouchEnabled(bool enabled) { touch_.enabled = enabled; }
    int getTouchPriority() const { return touch_.priority; }
    void setTouchPriority(int priority) { touch_.priority = priority; }
    bool isSwallowsTouches() const { return touch_.swallows; }
    void setSwallowsTouches(bool swallows) { touch_.swallows = swallows; }
    bool isModal() const { return touch_.modal; }
    void setModal(bool modal) { touch_.modal = modal; }
    // Also enables touch and sets the priority and swallowing.
    void registerScriptTouchHandler(Callback handler, int priority = 0, bool swallows = false);
    void unregisterScriptTouchHandler();

    bool takesTouches() const override { return touch_.enabled; }
    int touchPriority() const override { return touch_.priority; }
    bool swallowsTouches() const override { return touch_.swallows; }
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

protected:
    void dropCallbacks() override;

private:
    void callTouchHandler(TouchPhase phase, const Touch& touch);

    struct TouchData {
        bool enabled = false;
        int priority = 0;
        bool swallows = false;
        bool modal = false;
        Callback handler;
    };
    TouchData touch_;
};

}  // namespace vek
