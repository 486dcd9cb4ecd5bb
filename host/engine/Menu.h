#pragma once
// A layer of menu items. Touch enabled, priority -128, swallowing. It claims a touch that
// begins on an enabled, visible item (the topmost), keeps the item under the finger selected
// while it moves, and activates the selected item when the touch ends on it. A cancelled
// touch activates nothing. Menu::create() stands at the window's centre, as the game expects
// of a new menu; layouts place their menus themselves.

#include <vector>

#include "host/engine/Layer.h"
#include "host/engine/MenuItem.h"

namespace vek {

constexpr int kMenuTouchPriority = -128;

class Menu : public Layer {
public:
    Menu();
    static Ref<Menu> create();
    static Ref<Menu> create(const std::vector<Ref<MenuItem>>& items);
    const char* kind() const override { return "Menu"; }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Lays the items out in a column or a row, centred on the menu's origin.
    void alignItemsVertically(double padding = 5);
    void alignItemsHorizontally(double padding = 5);

    bool takesTouches() const override { return isTouchEnabled() && enabled_; }
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

    // The enabled, visible item under a world point, topmost first; null when none.
    Ref<MenuItem> itemForTouch(Point world) const;

private:
    bool enabled_ = true;
    WeakRef<MenuItem> selected_;
};

}  // namespace vek
