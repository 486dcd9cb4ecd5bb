#pragma once
// The enhancement effect. It only plays its layout's own timeline.
// The caller makes it, runs init(), places it (the glow is often scaled to 0.9 in width),
// adds it to a button or cell and shows or hides it with its visibility.

#include "core/base/CCBICellBase.h"

namespace vek {

class QhPlusAni : public CCBICellBase {
public:
    static constexpr const char* kLayout = "uiani/ani_qh.ccbi";

    static Ref<QhPlusAni> create();
    void init();
    const char* kind() const override { return "QhPlusAni"; }

protected:
    bool keepsAnimations() const override { return true; }
};

}  // namespace vek
