/*
 * Replaces four hooks of the events tab, so the base class's grid, selection and detail code runs
 * unchanged over the owner's time-limited list.
 */
#include "huodong/TimeLimitsLayer.h"

#include "core/host/StrokeLabel.h"
#include "core/host/UtilTools.h"
#include "huodong/DailyActivity.h"
#include "huodong/SelectAnimation.h"

namespace vek {

Ref<TimeLimitsLayer> TimeLimitsLayer::create() { return makeScreen<TimeLimitsLayer>(); }

const RiChangData* TimeLimitsLayer::events() const {
    const Ref<DailyActivity> owner = owner_.lock();
    return owner ? owner->timeLimit().get() : nullptr;
}

Ref<SelectAnimation> TimeLimitsLayer::makeMark() const { return SelectAnimation2::create(); }

void TimeLimitsLayer::decorateIcon(Node& icon, const DailyEvent& event) const {
    Ref<StrokeLabel> name =
        StrokeLabel::create(UtilTools::GB2312ToUTF8(event.name), kFont, kNameFontSize, 1, Color3B{0, 0, 0});
    name->setColor({255, 255, 255});
    // The name is a child of the icon, so its place counts from the icon's lower left corner: (40,
    // 40 - 50) gives (40, -10), below the bottom edge.
    name->setPosition({kIconSize.width / 2, kIconSize.height / 2 - kNameBelow});
    icon.addChild(name);
}

void TimeLimitsLayer::joinEvent(DailyActivity& owner, int type) const { owner.joinTimeLimited(type); }

}  // namespace vek
