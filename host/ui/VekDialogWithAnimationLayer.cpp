/*
 * Creates the dialog with a null animation manager until one is set.
 */
#include "host/ui/VekDialogWithAnimationLayer.h"

namespace vek {

Ref<VekDialogWithAnimationLayer> VekDialogWithAnimationLayer::create() {
    return std::make_shared<VekDialogWithAnimationLayer>();
}

}  // namespace vek
