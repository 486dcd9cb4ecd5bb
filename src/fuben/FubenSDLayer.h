#pragma once
// The sweep-result dialog: one row per sweep of a successful sweep reply, the first at once
// and one more every 1.5 s, each sliding in from under the view while the earlier ones move
// up. While rows come in the whole screen is its content rectangle, so no touch closes it;
// once the last row is in, the closing hint shows and a touch outside the background closes
// it. A reply without sweeps completes the dialog at once.
//
// The rows' goods report to popupTips, which keeps at most one goods tooltip.

#include <vector>

#include "core/base/CCBIContentDialogBase.h"
#include "core/widgets/GoodsTipsOwner.h"
#include "fuben/FubenRules.h"
#include "fuben/FubenSDInfoCell.h"
#include "host/engine/Label.h"
#include "host/engine/ScrollView.h"

namespace vek {

class FubenSDLayer : public CCBIContentDialogBase {
public:
    static constexpr const char* kLayout = "fuben/c_fuben_sd_window.ccbi";
    static constexpr double kRowSeconds = 1.5;
    static constexpr double kSlideSeconds = 0.3;

    FubenSDLayer() : tips_(*this) {}
    static Ref<FubenSDLayer> create();
    const char* kind() const override { return "FubenSDLayer"; }

    // The sweep request's packed reply list; the reply is its element 2.
    void init(const Args& packed);
    // The row timer's tick: the next row comes in.
    void reorderParticles(const Args& args = {});
    // A goods cell's report at position 1.
    void popupTips(const Args& args);

    const std::vector<fuben::SweepGain>& sweeps() const { return sweeps_; }
    const std::vector<Ref<FubenSDInfoCell>>& rows() const { return rows_; }
    bool isComplete() const { return complete_; }
    const Ref<ScrollView>& scrollView() const { return scroll_; }
    double step() const { return step_; }
    Ref<TipsLayer> openTips() const { return tips_.openTips(); }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void complete();

    Ref<Node> mainBg;
    Ref<Label> warnTxt;
    std::vector<fuben::SweepGain> sweeps_;
    std::vector<Ref<FubenSDInfoCell>> rows_;
    Ref<ScrollView> scroll_;
    double step_ = 0;
    uint64_t timer_ = 0;
    bool complete_ = false;
    GoodsTipsOwner tips_;
};

}  // namespace vek
