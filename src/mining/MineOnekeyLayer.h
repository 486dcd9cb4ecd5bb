#pragma once
// The one-key result panel (layout mining/b_mining4): the first four goods of a mined run,
// entry k in `pic`k (the goods id's frame) and `value`k ("X" and the count).

#include "core/base/CCBIUIBase.h"

namespace vek {

class MineOnekeyLayer : public CCBIUIBase {
public:
    static constexpr const char* kLayout = "mining/b_mining4.ccbi";
    static constexpr int kShown = 4;

    static Ref<MineOnekeyLayer> create();
    const char* kind() const override { return "MineOnekeyLayer"; }

    void init(ValueRef goods);
    void onSure(const Args& args = {});

protected:
    void bindings(LayoutBindings& b) override;
};

}  // namespace vek
