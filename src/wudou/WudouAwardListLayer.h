#pragma once
// The contest's rank rewards for the player's weapon school: one row per band of
// "dailyWuDouAward.data", added one per frame from the top into a list five rows high. With
// no school chosen the window shows no list. A long press on a goods icon shows its tooltip,
// one at a time.

#include <vector>

#include "core/base/CCBIDialogBase.h"
#include "core/widgets/GoodsTipsOwner.h"
#include "host/engine/ScrollView.h"
#include "wudou/WudouAwardListCell.h"
#include "wudou/WudouRules.h"

namespace vek {

class WudouAwardListLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "wudou/c_wdc_phb.ccbi";
    static constexpr const char* kTable = "dailyWuDouAward.data";
    static constexpr double kRowHeight = 85;
    static constexpr int kRowsShown = 5;
    static constexpr double kViewWidth = 490;
    static constexpr Point kViewAt{25, 40};

    WudouAwardListLayer() : tips_(*this) {}
    static Ref<WudouAwardListLayer> create();
    const char* kind() const override { return "WudouAwardListLayer"; }

    void init();
    void onExit(const Args& args = {});
    void popupTips(const Args& args);
    // Adds the next row; false when every row stands.
    bool addRow();

    const std::vector<AwardBand>& bands() const { return bands_; }
    const Ref<ScrollView>& list() const { return list_; }
    const std::vector<Ref<WudouAwardListCell>>& rows() const { return rows_; }
    const GoodsTipsOwner& tips() const { return tips_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void onStep(const Args& args);

    Ref<Node> mainBg;
    GoodsTipsOwner tips_;
    std::vector<AwardBand> bands_;
    Ref<ScrollView> list_;
    std::vector<Ref<WudouAwardListCell>> rows_;
    double contentHeight_ = 0;
    uint64_t timer_ = 0;
};

}  // namespace vek
