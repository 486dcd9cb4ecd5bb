/*
 * Turns an activation into a call of the item's callback, provided that the item is enabled and
 * has one; activate() reports whether the call was made.
 */
#include "host/engine/MenuItem.h"

namespace vek {

MenuItem::MenuItem() { setAnchorPoint({0.5, 0.5}); }

Ref<MenuItem> MenuItem::create(Callback callback) {
    auto item = std::make_shared<MenuItem>();
    item->setCallback(std::move(callback));
    return item;
}

bool MenuItem::activate() {
    if (!enabled_) return false;
    const Callback callback = callback_;  // the handler may drop or replace it
    if (!callback) return false;
    callback(getTag(), refOf(this));
    return true;
}

void MenuItem::describeFields(std::string& out) const {
    if (!enabled_) out += " disabled";
}

}  // namespace vek
