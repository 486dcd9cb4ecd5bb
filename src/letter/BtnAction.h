#pragma once
// The animated marker shown on the friends page's collect button while stamina waits.

#include "core/base/CCBICellBase.h"

namespace vek {

class BtnAction : public CCBICellBase {
public:
    static constexpr const char* kLayout = "uiani/ani_select1.ccbi";

    static Ref<BtnAction> create();
    const char* kind() const override { return "BtnAction"; }
    void init();

protected:
    bool keepsAnimations() const override { return true; }
};

// A placeholder row of the closed grab and defence pages.
class GrabCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "letter/b_box.ccbi";

    static Ref<GrabCell> create();
    const char* kind() const override { return "GrabCell"; }
    void init();
};

}  // namespace vek
