#pragma once
// A currency amount of the contest's rank rewards: the amount ("万" above 10000) over the
// currency's icon. Its background button has no action and takes touches only inside the
// reward list's screen area.

#include "core/base/CCBICellBase.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

class WudouAwardCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "wudou/c_wdc_phb_sigle.ccbi";
    static constexpr Rect kTouchArea{{300, 90}, {350, 430}};

    static Ref<WudouAwardCell> create();
    const char* kind() const override { return "WudouAwardCell"; }

    void init(const std::string& frameName, long long amount);
    const Ref<Sprite>& icon() const { return icon_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Label> goodsNum;
    Ref<Node> goodsBg;
    Ref<Sprite> icon_;
};

}  // namespace vek
