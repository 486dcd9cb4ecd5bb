#pragma once
// An icon effect. It only plays its layout's own timeline.
// The caller makes it, runs init(), places it (the glow is often scaled to 0.9 in width),
// adds it to a button or cell and shows or hides it with its visibility.

#include "core/base/CCBICellBase.h"

namespace vek {

class EquipAni : public CCBICellBase {
public:
    static constexpr const char* kLayout = "uiani/c_icon-efffect.ccbi";

    static Ref<EquipAni> create();
    void init();
    const char* kind() const override { return "EquipAni"; }

protected:
    bool keepsAnimations() const override { return true; }
};

}  // namespace vek
