/*
 * Creates the panel with touch enabled and a null animation manager until one is set.
 */
#include "host/ui/VekUiWithAnimationLayer.h"

namespace vek {

VekUiWithAnimationLayer::VekUiWithAnimationLayer() { setTouchEnabled(true); }

Ref<VekUiWithAnimationLayer> VekUiWithAnimationLayer::create() { return std::make_shared<VekUiWithAnimationLayer>(); }

}  // namespace vek
