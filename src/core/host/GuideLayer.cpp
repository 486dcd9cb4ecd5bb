/*
 * Updates the game manager's guide state before running the matching guide event, so a callback
 * already sees the new state.
 */
#include "core/host/GuideLayer.h"

#include <cstdlib>

#include "core/host/GameDataSingle.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"

namespace vek {

GuideLayer& GuideLayer::getInstance() { return rt().get<GuideLayer>(); }

void GuideLayer::setGuideArray(const std::string& steps) {
    started_.push_back(steps);
    // "12|13" gives 12, and so does "12" without a separator; text with no leading number gives 0.
    const int firstStep = std::atoi(steps.substr(0, steps.find('|')).c_str());
    shareVekMgr().setGuideState(true, firstStep);
    rt().get<GameDataSingle>().guideBegan();
}

void GuideLayer::finishGuide() {
    shareVekMgr().setGuideState(false, 0);
    rt().get<GameDataSingle>().guideEnded();
}

}  // namespace vek
