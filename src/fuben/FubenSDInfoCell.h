#pragma once
// One row of the sweep-result dialog: the sweep's number, experience and copper, then its goods
// popping in one every 0.18 s once startAction runs (the end of the row's slide).

#include <vector>

#include "core/base/CCBICellBase.h"
#include "core/widgets/KaiFuGoodsCell.h"
#include "fuben/FubenRules.h"
#include "host/engine/Label.h"

namespace vek {

class FubenSDInfoCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "fuben/c_fuben_sd_single.ccbi";
    static constexpr double kGoodsSeconds = 0.18;
    static constexpr double kStartScale = 0.1;
    static constexpr double kGrowScale = 1.1;
    static constexpr double kGrowSeconds = 0.12;
    static constexpr double kSettleSeconds = 0.06;

    static Ref<FubenSDInfoCell> create();
    const char* kind() const override { return "FubenSDInfoCell"; }

    // Row `number` (from 1) of `sweeps`; its goods report to `popupTips`.
    void init(const std::vector<fuben::SweepGain>& sweeps, int number, Callback popupTips);
    void startAction();
    // The goods timer's tick: the next goods, or the timer's stop.
    void playAction(const Args& args = {});

    int getNumber() const { return number_; }
    bool isPlaying() const { return timer_ != 0; }
    // The goods cells shown so far, in order.
    const std::vector<Ref<KaiFuGoodsCell>>& goodsCells() const { return cells_; }

protected:
    void bindings(LayoutBindings& b) override;
    void dropCallbacks() override;

private:
    void stopTimer();

    Ref<Label> title;
    Ref<Label> expTxt;
    Ref<Label> moneyTxt;
    fuben::SweepGain gain_;
    int number_ = 0;
    Callback popupTips_;
    size_t next_ = 0;
    uint64_t timer_ = 0;
    std::vector<Ref<KaiFuGoodsCell>> cells_;
};

// The end of a row's slide: the node's startAction (a row; anything else is ignored).
void playAction(const Ref<Node>& node);

}  // namespace vek
