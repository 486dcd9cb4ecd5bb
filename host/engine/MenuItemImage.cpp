/*
 * Keeps a frame name for each look, takes the item's size from the normal one and picks the name
 * to show from the item's state.
 */
#include "host/engine/MenuItemImage.h"

#include "host/base/Runtime.h"
#include "host/engine/SpriteFrameCache.h"

namespace vek {

Ref<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                         const std::string& disabled, Callback callback) {
    auto item = std::make_shared<MenuItemImage>();
    item->setNormalFrame(normal);
    item->selected_ = selected;
    item->disabled_ = disabled;
    item->setCallback(std::move(callback));
    return item;
}

void MenuItemImage::setNormalFrame(const std::string& frame) {
    normal_ = frame;
    if (Runtime* runtime = Runtime::currentOrNull()) {
        const SpriteFrameCache& frames = runtime->get<SpriteFrameCache>();
        // Without a runtime, or with a frame the cache does not know, the name is stored but the
        // size stays as it was.
        if (frames.hasFrame(frame)) setContentSize(frames.frameSize(frame));
    }
}

const std::string& MenuItemImage::shownFrame() const {
    // Disabled outranks selected, and a look without a frame falls through to the next, ending at
    // the normal one.
    if (!isEnabled() && !disabled_.empty()) return disabled_;
    if (isSelected() && !selected_.empty()) return selected_;
    return normal_;
}

void MenuItemImage::describeFields(std::string& out) const {
    MenuItem::describeFields(out);
    if (!normal_.empty()) out += " frame=\"" + normal_ + "\"";
}

}  // namespace vek
