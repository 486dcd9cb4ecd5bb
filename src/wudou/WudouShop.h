#pragma once
// The contest shop: a mode shop that asks for its list as it opens. Its close button makes the
// contest screen under it show the contest points again; a touch outside only removes it.

#include "arena/ModeShop.h"

namespace vek {

class WudouShop : public SelfListedShop<CCBIContentDialogBase> {
public:
    static constexpr int INFO_ID = 502;
    static constexpr int REFLUSH_ID = 504;
    static constexpr int BUY_ID = 503;

    WudouShop() : SelfListedShop(modeshop::ShopKind::Contest) {}
    static Ref<WudouShop> create() { return makeScreen<WudouShop>(); }
    const char* kind() const override { return "WudouShop"; }

    void onExit(const Args& args = {}) override;
};

}  // namespace vek
