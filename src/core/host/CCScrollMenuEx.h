#pragma once
// The host's menu for rows inside a scroll view. The scroll view does not clip touches, so the
// menu takes a touch only when it begins inside its touch rectangle (world space; none set:
// everywhere), e.g. `menu->setTouchRect(listArea->worldBoundingBox())`. A touch that moves
// more than kTapSlop from where it began is no tap: the selection is dropped and the drag goes
// to the scroll view that holds the menu. Like Menu::create(), create() stands at the window's
// centre.

#include "host/engine/Menu.h"

namespace vek {

class ScrollView;

class CCScrollMenuEx : public Menu {
public:
    static constexpr double kTapSlop = 10;

    static Ref<CCScrollMenuEx> create();
    const char* kind() const override { return "CCScrollMenuEx"; }

    void setTouchRect(Rect world) { touchRect_ = world; }
    Rect getTouchRect() const { return touchRect_; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

private:
    Ref<ScrollView> enclosingScrollView() const;

    Rect touchRect_;
    bool dragging_ = false;
    WeakRef<ScrollView> drag_;
};

}  // namespace vek
