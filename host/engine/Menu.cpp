/*
 * Routes touches to the items of a menu and lays those items out in a line. A touch that hits an
 * item in onTouchBegan is claimed, and selected_ holds that item weakly while later moves shift
 * the selection. When the touch ends, the item is activated only if it is still the one under the
 * finger.
 */
#include "host/engine/Menu.h"

#include "host/engine/Director.h"

namespace vek {

Menu::Menu() {
    setTouchEnabled(true);
    setTouchPriority(kMenuTouchPriority);
    setSwallowsTouches(true);
}

Ref<Menu> Menu::create() {
    auto menu = std::make_shared<Menu>();
    const Size win = currentWinSize();
    menu->setPosition(win.width / 2, win.height / 2);
    return menu;
}

Ref<Menu> Menu::create(const std::vector<Ref<MenuItem>>& items) {
    auto menu = create();
    for (const Ref<MenuItem>& item : items) menu->addChild(item);
    return menu;
}

void Menu::alignItemsVertically(double padding) {
    // Starts at -padding because the loop adds one gap per child, one too many. Heights 20 and 40
    // with padding 5 total 65, so the centres land at 22.5 and -12.5.
    double height = -padding;
    for (const Ref<Node>& child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
    double y = height / 2;
    for (const Ref<Node>& child : getChildren()) {
        const double h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(double padding) {
    double width = -padding;
    for (const Ref<Node>& child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
    double x = -width / 2;
    for (const Ref<Node>& child : getChildren()) {
        const double w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

Ref<MenuItem> Menu::itemForTouch(Point world) const {
    const auto& kids = getChildren();
    // Children are in ascending drawing order, so the walk from the back meets the topmost first.
    // A hidden or disabled item is passed over and does not shield an item below it.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto item = std::dynamic_pointer_cast<MenuItem>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().contains(world)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(const Touch& touch) {
    if (!enabled_) return false;
    const Ref<MenuItem> item = itemForTouch(touch.location);
    if (!item) return false;
    item->selected();
    selected_ = item;
    return true;
}

void Menu::onTouchMoved(const Touch& touch) {
    const Ref<MenuItem> item = itemForTouch(touch.location);
    const Ref<MenuItem> old = selected_.lock();
    // Also covers a finger that stays outside all items, when both are null.
    if (item == old) return;
    if (old) old->unselected();
    if (item) item->selected();
    selected_ = item;
}

void Menu::onTouchEnded(const Touch& touch) {
    const Ref<MenuItem> old = selected_.lock();
    // Cleared before activate(), so the callback finds the menu with no selection pending; old
    // keeps the item alive meanwhile.
    selected_.reset();
    if (!old) return;
    old->unselected();
    if (itemForTouch(touch.location) == old) old->activate();
}

void Menu::onTouchCancelled(const Touch&) {
    if (const Ref<MenuItem> old = selected_.lock()) old->unselected();
    selected_.reset();
}

}  // namespace vek
