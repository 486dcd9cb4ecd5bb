/*
 * Turns a free drag into a move of one page. onTouchBegan notes the page shown, ScrollView follows
 * the finger, and onTouchEnded picks the neighbour of the noted page by the sign of the movement.
 * Page numbers and container offsets are converted by offsetOfPage and currentPage, both kept
 * within pageCount.
 */
#include "core/host/AutoScrollView.h"

#include <algorithm>
#include <cmath>

namespace vek {

namespace {

// A drag shorter than this along the paging axis is no move.
constexpr double kMinSwipe = 1;

}  // namespace

Ref<AutoScrollView> AutoScrollView::create(Size viewSize) {
    auto view = std::make_shared<AutoScrollView>();
    view->setContainer(Node::create());
    view->setViewSize(viewSize);
    view->setContentSize(viewSize);
    view->cellSize_ = viewSize;
    return view;
}

double AutoScrollView::pageLength() const { return horizontal() ? cellSize_.width : cellSize_.height; }

int AutoScrollView::pageCount() const {
    const double page = pageLength();
    if (page <= 0) return 1;
    const Size content = getContentSize(), view = getViewSize();
    const double scroll = horizontal() ? content.width - view.width : content.height - view.height;
    // Content 1000, view 300 and page 300 leave 700 to scroll: 2.33 rounds up to 3, plus the first
    // page makes 4. The 1e-9 stops rounding noise from adding a page to an exact multiple.
    return scroll > 0 ? static_cast<int>(std::ceil(scroll / page - 1e-9)) + 1 : 1;
}

Point AutoScrollView::offsetOfPage(int page) const {
    page = std::clamp(page, 0, pageCount() - 1);
    const Point lo = minContainerOffset();
    Point offset = getContentOffset();
    if (horizontal()) {
        offset.x = -page * pageLength();
    } else {
        // The top of a list is at the lowest offset: with lo.y at -600 and pages of 300, pages 0,
        // 1 and 2 stand at -600, -300 and 0.
        offset.y = lo.y + page * pageLength();
    }
    return clampOffset(offset);
}

int AutoScrollView::currentPage() const {
    const double page = pageLength();
    // Guards the division below against an unset page size.
    if (page <= 0) return 0;
    const Point offset = getContentOffset();
    const double along = horizontal() ? -offset.x : offset.y - minContainerOffset().y;
    return std::clamp(static_cast<int>(std::lround(along / page)), 0, pageCount() - 1);
}

void AutoScrollView::scrollToPage(int page) { setContentOffset(offsetOfPage(page)); }

bool AutoScrollView::onTouchBegan(const Touch& touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    startPage_ = currentPage();
    return true;
}

void AutoScrollView::onTouchEnded(const Touch& touch) {
    // A release without a drag in progress moves no page and runs no callback.
    if (!isDragging()) return;
    ScrollView::onTouchEnded(touch);
    const Point moved = touch.location - touch.start;
    // Forward shows later pages: the finger moves left, or up a list.
    const double forward = horizontal() ? -moved.x : moved.y;
    if (std::abs(forward) < kMinSwipe) {
        moveDirect_ = kNoMove;
    } else {
        moveDirect_ = forward > 0 ? kMoveForward : kMoveBack;
        scrollToPage(startPage_ + (forward > 0 ? 1 : -1));
    }
    // Copied first, so the handler may replace onTouchEnd_ while it runs.
    const Callback callback = onTouchEnd_;
    callback(refOf(this));
}

void AutoScrollView::onTouchCancelled(const Touch& touch) {
    if (!isDragging()) return;
    ScrollView::onTouchCancelled(touch);
    moveDirect_ = kNoMove;
    // A cancelled drag goes back to the page it began on, without the callback.
    scrollToPage(startPage_);
}

void AutoScrollView::dropCallbacks() {
    onTouchEnd_ = Callback();
    ScrollView::dropCallbacks();
}

}  // namespace vek
