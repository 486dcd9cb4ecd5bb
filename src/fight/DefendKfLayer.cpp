/*
 * Sets up the shared scheme window for the defence scheme; its action button saves and closes.
 */
#include "fight/DefendKfLayer.h"

namespace vek {

Ref<DefendKfLayer> DefendKfLayer::create() { return makeScreen<DefendKfLayer>(); }

void DefendKfLayer::init() { initWindow({kLayout, kTitle, kScheme, KfOffer{}, true, false}); }

void DefendKfLayer::onFight(const Args&) {
    requestNewSkill(reportRefusedSave());
    close();
}

}  // namespace vek
