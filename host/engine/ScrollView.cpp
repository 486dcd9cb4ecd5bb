/*
 * Scrolls by moving a container node under a fixed view. Added children and the content size are
 * passed on to the container, while the Node:: calls act on the view itself. Drags and immediate
 * changes both end in setContentOffset, which moves the container, then calls the offsetChanged
 * hook, then the scroll callback. setContentOffsetInDuration instead hands the move to an action
 * on the container and calls neither itself.
 */
#include "host/engine/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/engine/Menu.h"
#include "host/engine/actions/MoveTo.h"

namespace vek {

ScrollView::ScrollView() {
    setTouchEnabled(true);
    setTouchPriority(kMenuTouchPriority);
    setSwallowsTouches(false);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint({0, 0});
}

Ref<ScrollView> ScrollView::create(Size viewSize, const Ref<Node>& container) {
    auto view = std::make_shared<ScrollView>();
    view->setContainer(container ? container : Node::create());
    view->setViewSize(viewSize);
    // Only a container made here is given the view's size; one passed in keeps its own.
    if (!container) view->setContentSize(viewSize);
    return view;
}

void ScrollView::addChild(const Ref<Node>& child) {
    if (child) addChild(child, child->getZOrder(), child->getTag());
}

void ScrollView::addChild(const Ref<Node>& child, int zOrder) {
    if (child) addChild(child, zOrder, child->getTag());
}

void ScrollView::addChild(const Ref<Node>& child, int zOrder, int tag) {
    // The container itself must go to Node, or it would be added to itself. Without a container,
    // children go to the view.
    if (container_ && child != container_) {
        container_->addChild(child, zOrder, tag);
    } else {
        Node::addChild(child, zOrder, tag);
    }
}

void ScrollView::setContainer(const Ref<Node>& container) {
    if (!container || container == container_) return;
    if (container_) Node::removeChild(container_, true);
    container_ = container;
    container_->ignoreAnchorPointForPosition(false);
    // With the anchor at the origin, the container's position is the content offset with no
    // correction.
    container_->setAnchorPoint({0, 0});
    Node::addChild(container_, 0, container_->getTag());
}

void ScrollView::setViewSize(Size size) {
    viewSize_ = size;
    // Qualified, because this class's own setContentSize would resize the container.
    Node::setContentSize(size);
}

void ScrollView::setContentSize(Size size) {
    if (container_) container_->setContentSize(size);
}

Size ScrollView::getContentSize() const { return container_ ? container_->getContentSize() : Size{}; }

Point ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Point{}; }

void ScrollView::setContentOffset(Point offset, bool) {
    if (!container_) return;
    // Stops a slide under way, which would otherwise go on moving the container away from this
    // offset.
    container_->stopActionByTag(kSlideActionTag);
    // Applies to direct calls; onTouchMoved clamps its offset whether or not the view is
    // bounceable.
    if (!bounceable_) offset = clampOffset(offset);
    container_->setPosition(offset);
    offsetChanged();
    // A copy, so the callback may replace or drop onScroll_ while it runs.
    const Callback callback = onScroll_;
    callback(refOf(this));
}

void ScrollView::setContentOffsetInDuration(Point offset, double seconds) {
    if (!container_) return;
    container_->stopActionByTag(kSlideActionTag);
    Ref<Action> slide = MoveTo::create(seconds, offset);
    slide->setTag(kSlideActionTag);
    container_->runAction(slide);
}

// The offset that brings the content's far edges to the view's: view height 100 and content height
// 300 at scale 1 give -200. Content smaller than the view gives a positive value.
Point ScrollView::minContainerOffset() const {
    if (!container_) return {};
    const Size content = container_->getContentSize();
    return {viewSize_.width - content.width * container_->getScaleX(),
            viewSize_.height - content.height * container_->getScaleY()};
}

Point ScrollView::maxContainerOffset() const { return {0, 0}; }

Point ScrollView::clampOffset(Point offset) const {
    const Point lo = minContainerOffset(), hi = maxContainerOffset();
    // A content smaller than the view stays at the minimum (its top at the view's top).
    offset.x = std::max(std::min(offset.x, hi.x), lo.x);
    // View 100 and content 300 give lo -200 and hi 0, so 50 becomes 0 and -250 becomes -200.
    // Content 60 gives lo 40, above hi, and the outer max settles on 40.
    offset.y = std::max(std::min(offset.y, hi.y), lo.y);
    return offset;
}

Rect ScrollView::viewRect() const { return nodeToWorldTransform().applyToRect(Rect{{0, 0}, viewSize_}); }

bool ScrollView::onTouchBegan(const Touch& touch) {
    if (!viewRect().contains(touch.location)) return false;
    dragging_ = true;
    // Starts afresh for each touch, as TableView reads the total at the end to tell a tap from a
    // drag.
    dragDistance_ = 0;
    return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
    if (!dragging_) return;
    Point delta = touch.location - touch.previous;
    if (direction_ == ScrollDirection::Horizontal) delta.y = 0;
    if (direction_ == ScrollDirection::Vertical) delta.x = 0;
    // Added after the locked axis is cleared, so sideways motion on a vertical view does not
    // count. This is path length, not net shift: 6 out and 6 back make 12.
    dragDistance_ += std::hypot(delta.x, delta.y);
    setContentOffset(clampOffset(getContentOffset() + delta));
}

void ScrollView::onTouchEnded(const Touch&) { dragging_ = false; }

void ScrollView::onTouchCancelled(const Touch&) { dragging_ = false; }

void ScrollView::describeFields(std::string& out) const {
    const Point offset = getContentOffset();
    char buf[64];
    // The comparison turns -0 into 0, which %g would print as "-0".
    std::snprintf(buf, sizeof buf, " offset=(%g,%g)", offset.x == 0 ? 0.0 : offset.x, offset.y == 0 ? 0.0 : offset.y);
    out += buf;
}

void ScrollView::dropCallbacks() {
    onScroll_ = Callback();
    Layer::dropCallbacks();
}

}  // namespace vek
