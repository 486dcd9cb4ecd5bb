/*
 * Loads the kill mark's layout and plays one of its two timelines, skipping playback without an
 * animation manager.
 */
#include "bronzeMan/KillPic.h"

#include "host/layout/AnimationManager.h"

namespace vek {

Ref<KillPic> KillPic::create() { return makeScreen<KillPic>(); }

void KillPic::init() { CCBReaderLoad(kLayout); }

void KillPic::runActionByIndex(int index) {
    const Ref<AnimationManager> timelines = getAnimationMgr();
    if (timelines) timelines->runAnimations(index == 2 ? "2" : "1");
}

}  // namespace vek
