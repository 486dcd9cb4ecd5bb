/*
 * Runs the trial's confirmations: the shared base handles both buttons, and the two dialogs add
 * their layout and, for buying, the price.
 */
#include "bronzeMan/BronzeConfirmDialogs.h"

namespace vek {

void BronzeConfirmDialog::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.handler("onSure", &BronzeConfirmDialog::onSure);
    b.handler("onCancle", &BronzeConfirmDialog::onCancle);
}

void BronzeConfirmDialog::onSure(const Args&) {
    if (!action_) return;
    const Ref<Node> keep = refOf(this);
    // The action may close the dialog itself; the copy and the reference keep the callable and the
    // dialog alive until the removal below.
    const Callback action = action_;
    action();
    removeFromParentAndCleanup(true);
}

void BronzeConfirmDialog::onCancle(const Args&) {
    const Ref<Node> keep = refOf(this);
    removeFromParentAndCleanup(true);
}

Ref<BronzeResetDialog> BronzeResetDialog::create() { return makeScreen<BronzeResetDialog>(); }

// The state is not used, as this layout shows no value from it.
void BronzeResetDialog::init(const TrialState&) { CCBReaderLoad(kLayout); }

Ref<BronzeBuyCount> BronzeBuyCount::create() { return makeScreen<BronzeBuyCount>(); }

void BronzeBuyCount::bindings(LayoutBindings& b) {
    BronzeConfirmDialog::bindings(b);
    b.member("cost", cost);
}

void BronzeBuyCount::init(const TrialState& state) {
    CCBReaderLoad(kLayout);
    if (cost) cost->setString(std::to_string(state.gold));
}

}  // namespace vek
