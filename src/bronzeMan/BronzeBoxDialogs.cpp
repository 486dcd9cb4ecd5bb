/*
 * Shows the trial's two box dialogs. The preview only prints the box's copper, while the award
 * turns the reply into entries, the entries into slots, and writes each slot to the layout's
 * numbered nodes.
 */
#include "bronzeMan/BronzeBoxDialogs.h"

#include "core/host/DataMap.h"
#include "host/base/Log.h"
#include "host/engine/Sprite.h"

namespace vek {

Ref<BronzeBoxDialog> BronzeBoxDialog::create() { return makeScreen<BronzeBoxDialog>(); }

void BronzeBoxDialog::bindings(LayoutBindings& b) {
    CCBIContentDialogBase::bindings(b);
    b.member("money", money);
}

void BronzeBoxDialog::init(const TrialBox& box) {
    CCBReaderLoad(kLayout);
    if (money) money->setString(std::to_string(box.money));
    // With no width or height, there is no area in which a touch would leave the preview open.
    setAllowSize(-150, -75, 0, 0);
}

Ref<BronzeBoxResult> BronzeBoxResult::create() { return makeScreen<BronzeBoxResult>(); }

void BronzeBoxResult::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.handler("onSure", &BronzeBoxResult::onSure);
}

void BronzeBoxResult::init(ValueRef award) {
    CCBReaderLoad(kLayout);
    entries_ = awardEntries(award, [](int goodsId) { return shareMap().getPropFromId(goodsId)["iconId"].asInt(0); });
    // The surplus is logged and not shown: six entries log 2. The check also keeps the unsigned
    // subtraction from wrapping.
    if (entries_.size() > static_cast<size_t>(kAwardSlots)) {
        logInfo("trial award: " + std::to_string(entries_.size() - kAwardSlots) + " entries beyond the four slots");
    }
    const auto slots = awardSlots(entries_);
    for (size_t i = 0; i < slots.size(); ++i) {
        // Node names count from 1, so slot 0 fills "value1" and "pic1".
        const std::string n = std::to_string(i + 1);
        if (const Ref<Label> value = getNodeAs<Label>("value" + n)) value->setString(slots[i].text);
        const Ref<Sprite> pic = getNodeAs<Sprite>("pic" + n);
        if (!pic) continue;
        if (slots[i].frame.empty()) {
            // A slot without a frame loses its picture node for good.
            pic->removeFromParentAndCleanup(true);
        } else {
            pic->setDisplayFrame(slots[i].frame);
        }
    }
}

void BronzeBoxResult::onSure(const Args&) {
    const Ref<Node> keep = refOf(this);
    removeFromParentAndCleanup(true);
}

}  // namespace vek
