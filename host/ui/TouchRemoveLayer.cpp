/*
 * Sets up a modal layer that detaches itself when a touch begins.
 */
#include "host/ui/TouchRemoveLayer.h"

#include "host/ui/VekDialogLayer.h"

namespace vek {

TouchRemoveLayer::TouchRemoveLayer() {
    setTouchEnabled(true);
    setTouchPriority(kDialogTouchPriority);
    setSwallowsTouches(true);
    setModal(true);
}

Ref<TouchRemoveLayer> TouchRemoveLayer::create() { return std::make_shared<TouchRemoveLayer>(); }

bool TouchRemoveLayer::onTouchBegan(const Touch&) {
    // Holds a reference so that removal cannot destroy the layer while this method runs.
    const Ref<Node> keep = refOf(this);
    removeFromParentAndCleanup(true);
    return true;
}

}  // namespace vek
