#pragma once
// One page of the contest tops (505 the week, 506 the day): the player's own rank and score,
// and the leading players in a list four rows high, their rows added one at a time 0.01 s
// apart from the top. A row's info button opens the player card in the contest's mode over
// the tops window. The reply's status is not examined: missing members show 0 and no rows.

#include <vector>

#include "core/base/CCBICellBase.h"
#include "host/engine/Label.h"
#include "host/engine/ScrollView.h"
#include "wudou/WudouRules.h"
#include "wudou/WudouTopListCell.h"

namespace vek {

class WudouScoreListLayer : public CCBICellBase {
public:
    static constexpr const char* kLayout = "wudou/c_wdc_phb_3.ccbi";
    static constexpr double kRowHeight = 95;
    static constexpr int kRowsShown = 4;
    static constexpr double kViewWidth = 490;
    static constexpr Point kViewAt{25, 60};
    static constexpr double kRowStep = 0.01;

    static Ref<WudouScoreListLayer> create();
    const char* kind() const override { return "WudouScoreListLayer"; }

    void init(int command);
    // Adds the next row; false when every row stands.
    bool addRow();

    int command() const { return command_; }
    const ContestTops& tops() const { return tops_; }
    const Ref<ScrollView>& list() const { return list_; }
    const std::vector<Ref<WudouTopListCell>>& rows() const { return rows_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void topBack(const Args& args);
    void onStep(const Args& args);
    void onInfo(const Args& args);

    Ref<Label> rank;
    Ref<Label> score;
    int command_ = 0;
    ContestTops tops_;
    Ref<ScrollView> list_;
    std::vector<Ref<WudouTopListCell>> rows_;
    double contentHeight_ = 0;
    uint64_t timer_ = 0;
};

}  // namespace vek
