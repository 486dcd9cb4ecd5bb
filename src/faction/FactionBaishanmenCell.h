#pragma once
// One row of the rival-faction list: its place, the faction's name, level and member count over
// a selection bar. A touch that begins on the bar is taken; moving more than 15 points up or down
// marks it a drag; a release on the bar that is no drag fills the bar over 1 s and selects the
// row (the select handler gets the row's index at position 1).

#include <vector>

#include "core/base/CCBICellBase.h"
#include "faction/FactionActivityRules.h"
#include "host/base/Callback.h"
#include "host/engine/ProgressTimer.h"

namespace vek {

class FactionBaishanmenCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "bangpai/c_gp_activity_2_single.ccbi";
    static constexpr const char* kFrames = "ui/faction.plist";
    static constexpr const char* kBarFrame = "bg_bt1.png";
    static constexpr Color3B kBarTint{255, 100, 0};
    static constexpr double kBarStretch = 1.4;
    static constexpr double kFillTime = 1.0;
    static constexpr double kDragLimit = 15;

    static Ref<FactionBaishanmenCell> create();
    const char* kind() const override { return "FactionBaishanmenCell"; }

    // index counts from 1.
    void init(const std::vector<RivalFaction>& rows, int index);
    void setSelectFunc(Callback select) { select_ = std::move(select); }
    // Empties the selection bar.
    void stopAction();

    int index() const { return index_; }
    const Ref<ProgressTimer>& bar() const { return bar_; }
    // Whether a point in the row's own coordinates lies on the bar.
    bool onBar(Point local) const;

protected:
    void bindings(LayoutBindings& b) override;

private:
    void onTouch(const Args& args);
    void select();

    Ref<Node> name, faction, level, count;
    Ref<ProgressTimer> bar_;
    Callback select_;
    int index_ = 0;
    bool taken_ = false;
    bool dragged_ = false;
    Point pressedAt_;
};

}  // namespace vek
