/*
 * Wraps a label as a menu item and copies the label's size, which the hit test uses, again after
 * each setString().
 */
#include "host/engine/MenuItemLabel.h"

namespace vek {

Ref<MenuItemLabel> MenuItemLabel::create(const Ref<Label>& label, Callback callback) {
    auto item = std::make_shared<MenuItemLabel>();
    item->label_ = label;
    // A label that already has a parent is remembered but not moved here, and the item's size is
    // left alone.
    if (label && !label->getParent()) {
        label->setAnchorPoint({0, 0});
        label->setPosition(0, 0);
        item->addChild(label);
        item->setContentSize(label->getContentSize());
    }
    item->setCallback(std::move(callback));
    return item;
}

void MenuItemLabel::setString(const std::string& text) {
    if (!label_) return;
    label_->setString(text);
    setContentSize(label_->getContentSize());
}

}  // namespace vek
