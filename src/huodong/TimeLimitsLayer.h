#pragma once
// The time-limited tab: the events tab on the same layout over the "timeLimits" list, each
// event's name written under its icon, and a join that opens only the martial contest without
// hiding the hub's buttons first. Nothing opens it: the window's tab button stays hidden.

#include "huodong/RichangLayer.h"

namespace vek {

class TimeLimitsLayer : public RichangLayer {
public:
    static constexpr double kNameFontSize = 16;
    static constexpr double kNameBelow = 50;

    static Ref<TimeLimitsLayer> create();
    const char* kind() const override { return "TimeLimitsLayer"; }

protected:
    const RiChangData* events() const override;
    Ref<SelectAnimation> makeMark() const override;
    void decorateIcon(Node& icon, const DailyEvent& event) const override;
    void joinEvent(DailyActivity& owner, int type) const override;
};

}  // namespace vek
