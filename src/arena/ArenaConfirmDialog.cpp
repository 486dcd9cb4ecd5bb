/*
 * Both confirms share this flow and differ only in the layout file and the name of the price
 * label, which bindings() must connect before init() can fill it.
 */
#include "arena/ArenaConfirmDialog.h"

namespace vek {

Ref<ArenaBuyCountDialog> ArenaBuyCountDialog::create() { return makeScreen<ArenaBuyCountDialog>(); }
Ref<ArenaClearCDDialog> ArenaClearCDDialog::create() { return makeScreen<ArenaClearCDDialog>(); }

void ArenaConfirmDialog::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member(priceMember(), price_);
    b.handler("onSure", &ArenaConfirmDialog::onSure);
    b.handler("onCancle", &ArenaConfirmDialog::onCancle);
}

void ArenaConfirmDialog::init(int price) {
    CCBReaderLoad(layoutFile());
    if (price_) price_->setString(std::to_string(price));
}

void ArenaConfirmDialog::onSure(const Args&) {
    // The action may itself remove this confirm or replace action_, so the node and a copy of the
    // callback are held until the end.
    const Ref<Node> keep = refOf(this);
    const Callback action = action_;
    action();
    removeFromParentAndCleanup(true);
}

void ArenaConfirmDialog::onCancle(const Args&) {
    const Ref<Node> keep = refOf(this);
    removeFromParentAndCleanup(true);
}

}  // namespace vek
