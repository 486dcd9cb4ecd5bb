/*
 * Creates the glow node for a hub button and loads its animation layout.
 */
#include "hub/FirstChargeAnimation.h"

namespace vek {

Ref<FirstChargeAnimation> FirstChargeAnimation::create() {
    auto glow = makeScreen<FirstChargeAnimation>();
    glow->init();
    return glow;
}

void FirstChargeAnimation::init() { CCBReaderLoad(kLayout); }

}  // namespace vek
