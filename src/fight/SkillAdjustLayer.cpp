/*
 * Loads the contest tab's layout and builds its editor on the given scheme, or on the stored one
 * without it.
 */
#include "fight/SkillAdjustLayer.h"

#include "core/GlobalData.h"

namespace vek {

Ref<SkillAdjustLayer> SkillAdjustLayer::create() { return makeScreen<SkillAdjustLayer>(); }

void SkillAdjustLayer::init(const std::optional<SlotIds>& scheme) {
    CCBReaderLoad(kLayout);
    buildEditor(scheme.value_or(GlobalData::getInstance().getWudouKf()), kScheme, KfOffer{}, true);
}

}  // namespace vek
