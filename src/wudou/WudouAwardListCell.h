#pragma once
// One band of the contest's rank rewards: "第<band>名", the copper and the contest points as
// currency cells, then one goods icon per goods, each reporting its long press to the
// window's tooltip owner. A tap outside the icons does nothing.

#include <vector>

#include "core/base/CCBIUIBase.h"
#include "core/widgets/KaiFuGoodsCell.h"
#include "host/engine/Label.h"
#include "wudou/WudouAwardCell.h"
#include "wudou/WudouRules.h"

namespace vek {

class WudouAwardListCell : public CCBIUIBase {
public:
    static constexpr const char* kLayout = "wudou/c_wdc_phb_1.ccbi";
    static constexpr double kFirstX = 170;
    static constexpr double kStepX = 80;
    static constexpr double kIconY = 42;

    static Ref<WudouAwardListCell> create();
    const char* kind() const override { return "WudouAwardListCell"; }

    void init(int index);
    // The tooltip owner's popupTips; set before setData, which hands it to the goods icons.
    void setCallback(Callback popupTips) { popupTips_ = std::move(popupTips); }
    void setData(const AwardBand& band);

    int index() const { return index_; }
    const std::vector<Ref<WudouAwardCell>>& currencies() const { return currencies_; }
    const std::vector<Ref<KaiFuGoodsCell>>& goods() const { return goods_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Label> num;
    int index_ = 0;
    Callback popupTips_;
    std::vector<Ref<WudouAwardCell>> currencies_;
    std::vector<Ref<KaiFuGoodsCell>> goods_;
};

}  // namespace vek
