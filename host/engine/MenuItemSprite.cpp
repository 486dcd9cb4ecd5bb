/*
 * Stores up to three nodes as looks and makes them children at the item's origin, with the normal
 * one visible and the others hidden.
 */
#include "host/engine/MenuItemSprite.h"

namespace vek {

namespace {

void addLook(MenuItemSprite& item, const Ref<Node>& look, bool visible) {
    // When one node serves for several looks, the later calls find it already parented and stop
    // here, so it stays visible as the normal look set it.
    if (!look || look->getParent()) return;
    look->setAnchorPoint({0, 0});
    look->ignoreAnchorPointForPosition(false);
    look->setPosition(0, 0);
    look->setVisible(visible);
    item.addChild(look);
}

}  // namespace

Ref<MenuItemSprite> MenuItemSprite::create(const Ref<Node>& normal, const Ref<Node>& selected,
                                           const Ref<Node>& disabled, Callback callback) {
    auto item = std::make_shared<MenuItemSprite>();
    item->normal_ = normal;
    item->selected_ = selected;
    item->disabled_ = disabled;
    addLook(*item, normal, true);
    addLook(*item, selected, false);
    addLook(*item, disabled, false);
    if (normal) item->setContentSize(normal->getContentSize());
    item->setCallback(std::move(callback));
    return item;
}

}  // namespace vek
