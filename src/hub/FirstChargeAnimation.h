#pragma once
// The looping glow put on a hub button (first recharge, daily helper, contest).

#include "core/base/CCBICellBase.h"

namespace vek {

class FirstChargeAnimation : public CCBICellBase {
public:
    static constexpr const char* kLayout = "uiani/ani_main_icon.ccbi";

    static Ref<FirstChargeAnimation> create();
    void init();
    const char* kind() const override { return "FirstChargeAnimation"; }

protected:
    bool keepsAnimations() const override { return true; }
};

}  // namespace vek
