#pragma once
// The faction window's activities tab: incense and the rival-faction challenge, one row each,
// 140 points apart in a view without touches. Joining incense opens its dialog; joining the
// challenge opens the rival list when the faction is above level 1, else a toast, the hint kept.

#include <optional>

#include "core/base/CCBICellBase.h"
#include "faction/FactionRules.h"
#include "host/engine/ScrollView.h"

namespace vek {

class FactionActivityCell;

class FactionActivityLayer : public CCBICellBase {
public:
    static constexpr Size kViewSize{680, 420};
    static constexpr double kRowGap = 140;
    static constexpr int kDialogZOrder = 15;

    static Ref<FactionActivityLayer> create();
    const char* kind() const override { return "FactionActivityLayer"; }

    void init(std::optional<int> factionLev, std::optional<int> factionNum);
    void setWarn(const ActivityHint& hint);
    // The rows' join handler: the row's index at position 1.
    void joinCallback(const Args& args);

    std::optional<int> factionLevel() const { return factionLev_; }
    Ref<FactionActivityCell> row(int index) const;
    Ref<ScrollView> view() const { return view_; }

private:
    std::optional<int> factionLev_;
    Ref<ScrollView> view_;
    Ref<FactionActivityCell> rows_[2];
};

}  // namespace vek
