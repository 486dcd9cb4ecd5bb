#pragma once
// A member's card as a content dialog of its own. Nothing opens it: the members tab shows the
// player card (PlayerInfoLayer) instead.

#include "core/base/CCBIContentDialogBase.h"

namespace vek {

class FactionMemberInfo : public CCBIContentDialogBase {
public:
    static constexpr const char* kLayout = "faction/c_gp_memberinfo.ccbi";
    static constexpr int CMD = 7;

    static Ref<FactionMemberInfo> create();
    const char* kind() const override { return "FactionMemberInfo"; }
    void init();
};

}  // namespace vek
