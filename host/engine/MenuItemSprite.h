#pragma once
// A menu item whose looks are nodes (one node may serve for all three); sized by the normal
// node, which becomes the item's child.

#include "host/engine/MenuItem.h"

namespace vek {

class MenuItemSprite : public MenuItem {
public:
    static Ref<MenuItemSprite> create(const Ref<Node>& normal, const Ref<Node>& selected = nullptr,
                                      const Ref<Node>& disabled = nullptr, Callback callback = {});
    const char* kind() const override { return "MenuItemSprite"; }

    const Ref<Node>& getNormalImage() const { return normal_; }
    const Ref<Node>& getSelectedImage() const { return selected_; }
    const Ref<Node>& getDisabledImage() const { return disabled_; }

private:
    Ref<Node> normal_;
    Ref<Node> selected_;
    Ref<Node> disabled_;
};

}  // namespace vek
