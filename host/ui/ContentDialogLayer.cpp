/*
 * Takes touches as a modal layer and sorts them by the allowed rectangle: outside closes the
 * pop-up, inside reports the touch. Both callbacks are copied before use, since dropCallbacks
 * empties the members.
 */
#include "host/ui/ContentDialogLayer.h"

#include "host/ui/VekDialogLayer.h"

namespace vek {

ContentDialogLayer::ContentDialogLayer() {
    setTouchEnabled(true);
    setTouchPriority(kDialogTouchPriority);
    setSwallowsTouches(true);
    setModal(true);
}

Ref<ContentDialogLayer> ContentDialogLayer::create() { return std::make_shared<ContentDialogLayer>(); }

bool ContentDialogLayer::onTouchBegan(const Touch& touch) {
    const bool inside = allow_.size.width > 0 && allow_.size.height > 0 && allow_.contains(touch.location);
    if (!inside) {
        const Callback onRemove = onRemove_;  // clean-up drops it
        // Holds the layer through its own removal, as the parent may own the last reference.
        const Ref<Node> keep = refOf(this);
        removeFromParentAndCleanup(true);
        onRemove();
        return true;
    }
    const Callback onTouch = onTouch_;
    onTouch(touchPhaseName(TouchPhase::Began), touch.location.x, touch.location.y);
    return true;
}

void ContentDialogLayer::dropCallbacks() {
    onRemove_ = Callback();
    onTouch_ = Callback();
    Layer::dropCallbacks();
}

}  // namespace vek
