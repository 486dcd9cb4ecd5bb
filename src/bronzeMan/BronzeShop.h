#pragma once
// The trial's dragon-scale shop: a modal mode shop that asks for its list as it opens and
// closes only by its close button. The trial screen's shop button opens it at (0, 0).

#include "arena/ModeShop.h"

namespace vek {

class BronzeShop : public SelfListedShop<CCBIDialogBase> {
public:
    static constexpr int INFO_ID = 484;
    static constexpr int REFLUSH_ID = 485;
    static constexpr int BUY_ID = 486;

    BronzeShop() : SelfListedShop(modeshop::ShopKind::DragonScale) {}
    static Ref<BronzeShop> create() { return makeScreen<BronzeShop>(); }
    const char* kind() const override { return "BronzeShop"; }

    void onExit(const Args& args = {}) override;
};

}  // namespace vek
