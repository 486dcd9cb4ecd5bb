/*
 * Builds a scrolling list from the functions of a TableViewSource. create only stores the source;
 * reloadData asks it for rows and places them in the scroll view's container. cells_ then holds
 * one entry per row and serves cellAtIndex, touchCell and the tap search in onTouchEnded.
 */
#include "host/engine/TableView.h"

#include <algorithm>

namespace vek {

namespace {
constexpr double kTapSlop = 10;
}

Ref<TableView> TableView::create(TableViewSource source, Size viewSize) {
    auto table = std::make_shared<TableView>();
    table->setContainer(Node::create());
    table->setViewSize(viewSize);
    table->setDirection(ScrollDirection::Vertical);
    table->source_ = std::move(source);
    return table;
}

void TableView::reloadData() {
    for (const Ref<TableViewCell>& cell : cells_) {
        if (cell) cell->removeFromParentAndCleanup(true);
    }
    cells_.clear();
    // A copy: a source function may close the table, and clean-up drops the table's own.
    const TableViewSource source = source_;
    // Keeps the table alive to the end, even if a source function releases the last other
    // reference.
    const Ref<Node> keep = refOf(this);
    // A missing count function or a negative count gives an empty table.
    const int count = source.cellCount ? std::max(0, source.cellCount(*this)) : 0;
    std::vector<Size> sizes;
    for (int i = 0; i < count; ++i) sizes.push_back(source.cellSize ? source.cellSize(*this, i) : Size{});
    const bool vertical = getDirection() != ScrollDirection::Horizontal;
    double length = 0, breadth = 0;
    for (const Size& s : sizes) {
        length += vertical ? s.height : s.width;
        breadth = std::max(breadth, vertical ? s.width : s.height);
    }
    const Size view = getViewSize();
    // The breadth is raised to the view's, so narrow rows do not make the content narrower than
    // the view.
    setContentSize(vertical ? Size{std::max(breadth, view.width), length} : Size{length, std::max(breadth, view.height)});
    double at = 0;
    for (int i = 0; i < count; ++i) {
        Ref<TableViewCell> cell = source.cellAtIndex ? source.cellAtIndex(*this, i) : nullptr;
        // Null cells are stored too, so an entry's place in cells_ stays its row index.
        cells_.push_back(cell);
        if (cell) {
            cell->setIdx(i);
            cell->setContentSize(sizes[i]);
            cell->setAnchorPoint({0, 0});
            // y grows upward, so row 0 gets the highest: heights 30, 20 and 50 (length 100) give y
            // 70, 50 and 0.
            cell->setPosition(vertical ? Point{0, length - at - sizes[i].height} : Point{at, 0});
            // A cell that the source has already given a parent is left there.
            if (!cell->getParent()) addChild(cell);
        }
        at += vertical ? sizes[i].height : sizes[i].width;
    }
    // Starts at the first row: for a vertical view of 100 and a length of 300 that is y -200,
    // where the content's top meets the view's.
    setContentOffset(vertical ? minContainerOffset() : Point{0, 0});
}

Ref<TableViewCell> TableView::cellAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(cells_.size())) return nullptr;
    return cells_[static_cast<size_t>(index)];
}

bool TableView::touchCell(int index) {
    const Ref<TableViewCell> cell = cellAtIndex(index);
    if (!cell || !source_.cellTouched) return false;
    const Ref<Node> keep = refOf(this);
    // A copy, since the handler may replace or clear source_ while it runs.
    const auto touched = source_.cellTouched;
    touched(*this, *cell);
    return true;
}

void TableView::onTouchEnded(const Touch& touch) {
    const bool tap = dragDistance_ < kTapSlop;
    ScrollView::onTouchEnded(touch);
    if (!tap) return;
    for (const Ref<TableViewCell>& cell : cells_) {
        if (cell && cell->isVisible() && cell->worldBoundingBox().contains(touch.location)) {
            touchCell(cell->getIdx());
            // Leaves the loop at once, as the handler may have reloaded the table and changed
            // cells_.
            return;
        }
    }
}

void TableView::dropCallbacks() {
    source_ = TableViewSource{};
    ScrollView::dropCallbacks();
}

}  // namespace vek
