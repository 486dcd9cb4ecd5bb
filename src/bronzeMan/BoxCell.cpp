/*
 * Loads the box mark's layout and plays one of its timelines by index; playing one leaves the
 * ready-to-open flag alone, which callers set themselves.
 */
#include "bronzeMan/BoxCell.h"

#include "host/layout/AnimationManager.h"

namespace vek {

Ref<BoxCell> BoxCell::create() { return makeScreen<BoxCell>(); }

void BoxCell::init() { CCBReaderLoad(kLayout); }

void BoxCell::runActionByIndex(int index) {
    const Ref<AnimationManager> timelines = getAnimationMgr();
    if (!timelines) return;
    const bool known = index >= 0 && index < static_cast<int>(std::size(kTimelines));
    timelines->runAnimations(kTimelines[known ? index : 0]);
}

}  // namespace vek
