/*
 * Shares one touch between a menu and the scroll view around it. The menu has the touch first; the
 * first move beyond kTapSlop cancels it there and replays its beginning to the view, which then
 * gets the later moves and the end through drag_. dragging_ stays set even when no view takes the
 * drag, so such a touch still does not end as a tap.
 */
#include "core/host/CCScrollMenuEx.h"

#include <cmath>

#include "host/engine/Director.h"
#include "host/engine/ScrollView.h"

namespace vek {

Ref<CCScrollMenuEx> CCScrollMenuEx::create() {
    auto menu = std::make_shared<CCScrollMenuEx>();
    const Size win = currentWinSize();
    menu->setPosition(win.width / 2, win.height / 2);
    return menu;
}

Ref<ScrollView> CCScrollMenuEx::enclosingScrollView() const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* view = dynamic_cast<ScrollView*>(node)) return std::static_pointer_cast<ScrollView>(refOf(view));
    }
    return nullptr;
}

bool CCScrollMenuEx::onTouchBegan(const Touch& touch) {
    // One positive side is enough to make the rectangle apply.
    const bool rectSet = touchRect_.size.width > 0 || touchRect_.size.height > 0;
    if (rectSet && !touchRect_.contains(touch.location)) return false;
    if (!Menu::onTouchBegan(touch)) return false;
    dragging_ = false;
    drag_.reset();
    return true;
}

void CCScrollMenuEx::onTouchMoved(const Touch& touch) {
    if (!dragging_) {
        const Point d = touch.location - touch.start;
        // The limit itself is still a tap: a move of (6, 8) is exactly 10, while (8, 8) is about
        // 11.3 and drags.
        if (std::hypot(d.x, d.y) <= kTapSlop) {
            Menu::onTouchMoved(touch);
            return;
        }
        dragging_ = true;
        Menu::onTouchCancelled(touch);
        const Ref<ScrollView> view = enclosingScrollView();
        // The view sees the touch begin at its original start, so the move that follows carries
        // the whole distance covered so far.
        if (!view || !view->onTouchBegan(Touch{touch.id, touch.start, touch.start, touch.start})) return;
        drag_ = view;
        view->onTouchMoved(Touch{touch.id, touch.location, touch.start, touch.start});
        return;
    }
    // The view is held weakly; if it goes away in mid-drag, the moves are dropped.
    if (const Ref<ScrollView> view = drag_.lock()) view->onTouchMoved(touch);
}

void CCScrollMenuEx::onTouchEnded(const Touch& touch) {
    if (!dragging_) {
        Menu::onTouchEnded(touch);
        return;
    }
    dragging_ = false;
    if (const Ref<ScrollView> view = drag_.lock()) view->onTouchEnded(touch);
    drag_.reset();
}

void CCScrollMenuEx::onTouchCancelled(const Touch& touch) {
    const bool wasDragging = dragging_;
    dragging_ = false;
    Menu::onTouchCancelled(touch);
    if (const Ref<ScrollView> view = drag_.lock(); view && wasDragging) view->onTouchCancelled(touch);
    drag_.reset();
}

}  // namespace vek
