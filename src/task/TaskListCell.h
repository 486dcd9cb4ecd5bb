#pragma once
// A row of the quest window's list: the quest's title. It takes its touches itself, inside the
// rectangle from its origin of the size of its background: a press there is kept, a move of
// more than kDragPoints up or down marks a drag, and a release there calls the callback with
// the row's index unless the touch was a drag.

#include <string>

#include "core/base/CCBICellBase.h"
#include "core/host/CellTap.h"
#include "host/engine/Label.h"

namespace vek {

class TaskListCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "task/c_quest_single.ccbi";
    static constexpr double kDragPoints = 15;
    // Before the modal window that holds the list.
    static constexpr int kTouchPriority = -128;

    static Ref<TaskListCell> create();
    const char* kind() const override { return "TaskListCell"; }

    void init(int index);
    // Called with the row's index (position 1) when the row is tapped.
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void setCellData(const std::string& title);

    int getIndex() const { return index_; }

    bool takesTouches() const override { return isTouchEnabled(); }
    int touchPriority() const override { return kTouchPriority; }
    bool swallowsTouches() const override { return false; }
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch&) override { tap_.cancel(); }

protected:
    void bindings(LayoutBindings& b) override;
    void dropCallbacks() override;

private:
    bool inside(Point world) const;

    Ref<Node> mainBg;
    Ref<Label> taskName;
    int index_ = 0;
    CellTap tap_{CellTap::Axis::Vertical, kDragPoints};
    Callback callback_;
};

}  // namespace vek
