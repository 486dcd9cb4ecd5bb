#pragma once
// The looping mark of a newly unlocked side-bar button.

#include "core/base/CCBICellBase.h"

namespace vek {

class NewBtnAnimation : public CCBICellBase {
public:
    static constexpr const char* kLayout = "uiani/c_gnkf-effect.ccbi";

    static Ref<NewBtnAnimation> create();
    void init();
    const char* kind() const override { return "NewBtnAnimation"; }

protected:
    bool keepsAnimations() const override { return true; }
};

}  // namespace vek
