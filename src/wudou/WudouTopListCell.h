#pragma once
// One row of the contest tops: the place (1 to 3 as digit images, from 4 as an outlined
// label), the name in full, the level, the score and the head (0 keeps the layout's
// picture). Its info button hands the row's record to the callback.

#include "core/base/CCBICellBase.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"
#include "wudou/WudouRules.h"

namespace vek {

class WudouTopListCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "wudou/c_wdc_phb_2.ccbi";
    static constexpr const char* kDigits = "common/txt_num8.png";
    static constexpr int kDigitRanks = 3;
    static constexpr double kRankLabelSize = 23;
    static constexpr Point kRankAt{50, 47};

    static Ref<WudouTopListCell> create();
    const char* kind() const override { return "WudouTopListCell"; }

    void init(int rank);
    void setData(const ContestTopRow& row);
    // Called with the row's record (a ContestTopRecord) at position 1.
    void setCallback(Callback info) { info_ = std::move(info); }
    void onInfo(const Args& args = {});

    const Ref<Node>& rankFigure() const { return rankFigure_; }
    const ContestTopRow& row() const { return row_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Label> name;
    Ref<Label> level;
    Ref<Label> score;
    Ref<Sprite> head;
    Ref<Node> rankFigure_;
    ContestTopRow row_;
    Callback info_;
};

// A tops row's record as a callback argument.
class ContestTopRecord : public Object {
public:
    explicit ContestTopRecord(ContestTopRow r) : row(std::move(r)) {}
    ContestTopRow row;
};

}  // namespace vek
