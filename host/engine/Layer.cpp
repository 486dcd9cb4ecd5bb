/*
 * Makes a layer as large as the window and hands its touches to a single script handler as phase
 * name, x and y. The handler and its settings live together in touch_; onTouchBegan() answers true
 * when there is a handler or the layer is modal.
 */
#include "host/engine/Layer.h"

#include "host/engine/Director.h"

namespace vek {

Layer::Layer() {
    // Read once, at construction.
    setContentSize(currentWinSize());
    setAnchorPoint({0.5, 0.5});
    ignoreAnchorPointForPosition(true);
}

Ref<Layer> Layer::create() { return std::make_shared<Layer>(); }

void Layer::registerScriptTouchHandler(Callback handler, int priority, bool swallows) {
    touch_.handler = std::move(handler);
    touch_.enabled = true;
    touch_.priority = priority;
    touch_.swallows = swallows;
}

// Only the handler goes; the enabled flag, priority and swallowing stay as registered.
void Layer::unregisterScriptTouchHandler() { touch_.handler = Callback(); }

bool Layer::onTouchBegan(const Touch& touch) {
    if (touch_.handler) {
        callTouchHandler(TouchPhase::Began, touch);
        return true;
    }
    // A modal layer claims the touch even with no handler to tell.
    return touch_.modal;
}

void Layer::onTouchMoved(const Touch& touch) { callTouchHandler(TouchPhase::Moved, touch); }
void Layer::onTouchEnded(const Touch& touch) { callTouchHandler(TouchPhase::Ended, touch); }
void Layer::onTouchCancelled(const Touch& touch) { callTouchHandler(TouchPhase::Cancelled, touch); }

void Layer::callTouchHandler(TouchPhase phase, const Touch& touch) {
    // The local copy allows the handler to unregister itself during the call.
    const Callback handler = touch_.handler;
    handler(touchPhaseName(phase), touch.location.x, touch.location.y);
}

void Layer::dropCallbacks() {
    touch_.handler = Callback();
    Node::dropCallbacks();
}

}  // namespace vek
