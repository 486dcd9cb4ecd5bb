/*
 * Makes the two selection marks; init, called after create, loads the layout they share.
 */
#include "huodong/SelectAnimation.h"

namespace vek {

Ref<SelectAnimation> SelectAnimation::create() { return makeScreen<SelectAnimation>(); }

void SelectAnimation::init() { CCBReaderLoad(kLayout); }

Ref<SelectAnimation2> SelectAnimation2::create() { return makeScreen<SelectAnimation2>(); }

}  // namespace vek
