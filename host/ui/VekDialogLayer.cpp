/*
 * The constructor sets the touch defaults of a modal dialog; the priority can be changed
 * afterwards.
 */
#include "host/ui/VekDialogLayer.h"

namespace vek {

VekDialogLayer::VekDialogLayer() {
    setTouchEnabled(true);
    setTouchPriority(kDialogTouchPriority);
    setSwallowsTouches(true);
    setModal(true);
}

Ref<VekDialogLayer> VekDialogLayer::create() { return std::make_shared<VekDialogLayer>(); }

}  // namespace vek
