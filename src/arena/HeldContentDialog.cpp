/*
 * Sends touches inside the content rectangle to the base dialog and hides the pop-up for others;
 * an empty rectangle counts as outside.
 */
#include "arena/HeldContentDialog.h"

namespace vek {

bool HeldContentDialog::onTouchBegan(const Touch& touch) {
    const Rect allow = getAllowRect();
    const bool inside = allow.size.width > 0 && allow.size.height > 0 && allow.contains(touch.location);
    if (inside) return CCBIContentDialogBase::onTouchBegan(touch);
    hide();
    return true;
}

void HeldContentDialog::hide() {
    // Detaching may drop the parent's reference, so this one keeps the object alive until the call
    // returns.
    const Ref<Node> keep = refOf(this);
    removeFromParentAndCleanup(false);
}

}  // namespace vek
