/*
 * Loads the skill tab's layout and hands buildEditor the given scheme, or the one GlobalData holds
 * for that number, with the guide state deciding the offer's order.
 */
#include "fight/BronzeReadyFightKf.h"

#include "core/GlobalData.h"
#include "core/host/VekMgr.h"

namespace vek {

Ref<BronzeReadyFightKf> BronzeReadyFightKf::create() { return makeScreen<BronzeReadyFightKf>(); }

void BronzeReadyFightKf::init(const std::optional<SlotIds>& scheme, int schemeNumber) {
    CCBReaderLoad(kLayout);
    KfOffer offer;
    offer.schemeFirst = shareVekMgr().getIsGuideExist();
    buildEditor(scheme.value_or(GlobalData::getInstance().getKf(schemeNumber)), schemeNumber, offer, true);
}

}  // namespace vek
