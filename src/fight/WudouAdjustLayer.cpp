/*
 * Configures the inherited scheme window through one offer, and hands its save request a refusal
 * reporter before closing.
 */
#include "fight/WudouAdjustLayer.h"

namespace vek {

Ref<WudouAdjustLayer> WudouAdjustLayer::create() { return makeScreen<WudouAdjustLayer>(); }

void WudouAdjustLayer::init() {
    KfOffer offer;
    offer.ultimates = true;
    initWindow({kLayout, kTitle, kScheme, offer, false, true});
}

void WudouAdjustLayer::onFight(const Args&) {
    requestNewSkill(reportRefusedSave());
    close();
}

}  // namespace vek
