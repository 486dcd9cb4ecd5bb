#pragma once
// The selection marks of the daily helper's event grids: the events tab's and the
// time-limited tab's, both on the select layout.

#include "core/base/CCBICellBase.h"

namespace vek {

class SelectAnimation : public CCBICellBase {
public:
    static constexpr const char* kLayout = "uiani/ani_select1.ccbi";

    static Ref<SelectAnimation> create();
    const char* kind() const override { return "SelectAnimation"; }
    void init();

protected:
    bool keepsAnimations() const override { return true; }
};

class SelectAnimation2 : public SelectAnimation {
public:
    static Ref<SelectAnimation2> create();
    const char* kind() const override { return "SelectAnimation2"; }
};

}  // namespace vek
