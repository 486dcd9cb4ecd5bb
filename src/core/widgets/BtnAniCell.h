#pragma once
// The same glow as BtnAni, for the claim buttons of an event list. It only plays its layout's own timeline.
// The caller makes it, runs init(), places it (the glow is often scaled to 0.9 in width),
// adds it to a button or cell and shows or hides it with its visibility.

#include "core/base/CCBICellBase.h"

namespace vek {

class BtnAniCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "uiani/ani_btn1.ccbi";

    static Ref<BtnAniCell> create();
    void init();
    const char* kind() const override { return "BtnAniCell"; }

protected:
    bool keepsAnimations() const override { return true; }
};

}  // namespace vek
