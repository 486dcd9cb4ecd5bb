#pragma once
// One page of the VIP-privileges tab: made empty, its layout ("shop/c_vip_rights<level>.ccbi")
// loaded only when the pager reaches it; its gold label shows the recharge total at which the
// level begins.

#include "chong/ChongRules.h"
#include "core/base/CCBICellBase.h"

namespace vek {

class ChongRight : public CCBICellBase {
public:
    static Ref<ChongRight> create();
    const char* kind() const override { return "ChongRight"; }
    static std::string layoutOf(int level);
    void init(int level, const chong::VipBands& bands);
    int level() const { return level_; }

private:
    int level_ = 0;
};

}  // namespace vek
