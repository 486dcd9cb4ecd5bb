#pragma once
// The daily helper's tasks tab: one vertical list of rows, 110 high, each at its slot and
// tagged with it: from the top the month-card row, the sweep-ticket row, the meal row, then
// the tasks in reply order, added one after another. A claimed row slides out once and the
// rows above it close the gap; slots are never renumbered, so overlapping slide-outs each move
// exactly the rows above their own row.

#include <map>
#include <set>

#include "core/base/CCBIUIBase.h"
#include "host/engine/ScrollView.h"
#include "huodong/DailyRules.h"

namespace vek {

class DailyActivity;
class EatCell;
class MeiriCell;

class MeiriLayer : public CCBIUIBase {
public:
    static constexpr Point kListAt{50, 75};
    static constexpr double kTaskDelay = 0.08;
    static constexpr double kTaskDelayStart = 0.1;
    static constexpr double kSlideSeconds = 0.2;
    static constexpr double kGapSeconds = 0.3;
    static constexpr double kSlideToX = 1000;
    static constexpr int kMoveTag = 0x6d31;
    static constexpr const char* kSweepFrame = "2009";
    static constexpr const char* kMonthCardIcon = "pic_money7";
    static constexpr const char* kMonthCardReward = "resource_1";

    static Ref<MeiriLayer> create();
    const char* kind() const override { return "MeiriLayer"; }

    void initLayer(DailyActivity& owner);
    void updateUI();
    // Slides the row `tag` out, then removeByTag; false (nothing happens) for a row that is
    // not in the list or already leaving.
    bool refreshScroll(int tag);
    void removeByTag(int tag);

    Ref<DailyActivity> owner() const { return owner_.lock(); }
    const Ref<ScrollView>& list() const { return view_; }
    Ref<Node> row(int tag) const;
    const daily::RowSlots& slots() const { return slots_; }
    int rowsInList() const { return rowsInList_; }
    bool isLeaving(int tag) const { return leaving_.count(tag) > 0; }

private:
    void addRow(const Ref<Node>& row, int slot);
    void addTask(int i);
    void moveRow(const Ref<Node>& row, double y);

    WeakRef<DailyActivity> owner_;
    Ref<ScrollView> view_;
    Ref<Node> content_;
    daily::RowSlots slots_;
    int rowsInList_ = 0;
    std::set<int> leaving_;
    std::map<int, double> rowY_;  // where each row in the list stands or is moving to
    double offsetY_ = 0;          // where the content offset stands or is moving to
};

}  // namespace vek
