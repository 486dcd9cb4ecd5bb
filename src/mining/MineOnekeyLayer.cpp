/*
 * Fills the result panel's four fixed slots from a goods list and hides those without an entry. A
 * list that is not an array counts as empty, so the panel still opens with all slots hidden.
 */
#include "mining/MineOnekeyLayer.h"

#include <string>

#include "core/host/StrokeLabel.h"
#include "host/engine/Sprite.h"
#include "mining/MineRules.h"

namespace vek {

Ref<MineOnekeyLayer> MineOnekeyLayer::create() { return makeScreen<MineOnekeyLayer>(); }

void MineOnekeyLayer::bindings(LayoutBindings& b) {
    CCBIUIBase::bindings(b);
    b.handler("onSure", &MineOnekeyLayer::onSure);
}

void MineOnekeyLayer::init(ValueRef goods) {
    CCBReaderLoad(kLayout);
    const size_t count = goods.isArray() ? goods.size() : 0;
    for (size_t k = 1; k <= kShown; ++k) {
        Ref<Sprite> pic = getNodeAs<Sprite>("pic" + std::to_string(k));
        Ref<StrokeLabel> value = getNodeAs<StrokeLabel>("value" + std::to_string(k));
        // Slots count from 1 and the list from 0: with two goods, k = 2 reads goods[1] and k = 3
        // is hidden.
        const bool shown = k <= count && goods[k - 1].isObject();
        if (pic) pic->setVisible(shown);
        if (value) value->setVisible(shown);
        if (!shown) continue;
        const ValueRef entry = goods[k - 1];
        if (pic) pic->setDisplayFrame(std::to_string(entry["i"].asInt()) + ".png");
        if (value) value->setString("X" + std::to_string(mine::clampedCount(entry["c"])));
    }
}

void MineOnekeyLayer::onSure(const Args&) {
    // The parent may hold the last reference; this one keeps the layer alive until the handler
    // returns.
    Ref<Node> keep = refOf(static_cast<Node*>(this));
    removeFromParentAndCleanup(true);
}

}  // namespace vek
