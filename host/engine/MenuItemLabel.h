#pragma once
// A menu item showing a label (its child), sized by the label.

#include "host/engine/Label.h"
#include "host/engine/MenuItem.h"

namespace vek {

class MenuItemLabel : public MenuItem {
public:
    static Ref<MenuItemLabel> create(const Ref<Label>& label, Callback callback = {});
    const char* kind() const override { return "MenuItemLabel"; }

    const Ref<Label>& getLabel() const { return label_; }
    void setString(const std::string& text);

private:
    Ref<Label> label_;
};

}  // namespace vek
