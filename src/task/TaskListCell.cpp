/*
 * Turns touches on one list row into a call of its callback with the row's index. A press, the
 * moves and the release all pass the same inside test before they reach tap_, which tells a tap
 * from a drag.
 */
#include "task/TaskListCell.h"

namespace vek {

Ref<TaskListCell> TaskListCell::create() { return makeScreen<TaskListCell>(); }

void TaskListCell::bindings(LayoutBindings& b) {
    CCBICellBase::bindings(b);
    b.member("mainBg", mainBg);
    b.member("taskName", taskName);
}

void TaskListCell::init(int index) {
    index_ = index;
    CCBReaderLoad(kLayout);
    setTouchEnabled(true);
}

void TaskListCell::setCellData(const std::string& title) {
    if (taskName) taskName->setString(title);
}

bool TaskListCell::inside(Point world) const {
    if (!mainBg) return false;
    const Point local = convertToNodeSpace(world);
    const Size size = mainBg->getContentSize();
    // The edges themselves are outside: with a background 280 wide, x 0 and x 280 both miss.
    return local.x > 0 && local.y > 0 && local.x < size.width && local.y < size.height;
}

bool TaskListCell::onTouchBegan(const Touch& touch) {
    if (!inside(touch.location)) return false;
    tap_.press(touch.location);
    return true;
}

void TaskListCell::onTouchMoved(const Touch& touch) {
    if (inside(touch.location)) tap_.move(touch.location);
}

void TaskListCell::onTouchEnded(const Touch& touch) {
    if (inside(touch.location) && tap_.release()) callback_(index_);
}

void TaskListCell::dropCallbacks() {
    CCBICellBase::dropCallbacks();
    // This callback is the row's own private member, so the base cannot clear it.
    callback_ = Callback();
}

}  // namespace vek
