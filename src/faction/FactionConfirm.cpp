/*
 * Asks for confirmation before the faction is dismissed or left, in two dialogs of the same shape.
 * Each holds the own page weakly, closes itself on either button, and on a yes calls the page's
 * dismiss or quit, which does the actual work.
 */
#include "faction/FactionConfirm.h"

#include "faction/FactionInfo.h"

namespace vek {

Ref<FactionDismiss> FactionDismiss::create() { return makeScreen<FactionDismiss>(); }

void FactionDismiss::bindings(LayoutBindings& b) {
    b.handler("onDismissSure", &FactionDismiss::onDismissSure);
    b.handler("onDismissCancel", &FactionDismiss::onDismissCancel);
}

void FactionDismiss::dismissInit(const Ref<FactionInfo>& page) {
    CCBReaderLoad(kLayout);
    page_ = page;
}

void FactionDismiss::onDismissSure(const Args&) {
    // Keeps the dialog alive after its removal, because page_ is still read below.
    const Ref<Node> keep = refOf(this);
    removeFromParentAndCleanup(true);
    // If the page has gone meanwhile, the dialog just closes.
    if (Ref<FactionInfo> page = page_.lock()) page->dismiss();
}

void FactionDismiss::onDismissCancel(const Args&) { removeFromParentAndCleanup(true); }

Ref<FactionQuit> FactionQuit::create() { return makeScreen<FactionQuit>(); }

void FactionQuit::bindings(LayoutBindings& b) {
    b.handler("onQuitSure", &FactionQuit::onQuitSure);
    b.handler("onQuitCancel", &FactionQuit::onQuitCancel);
}

void FactionQuit::quitInit(const Ref<FactionInfo>& page) {
    CCBReaderLoad(kLayout);
    page_ = page;
}

void FactionQuit::onQuitSure(const Args&) {
    // Needed for the same reason as in onDismissSure: page_ is a member read after the removal.
    const Ref<Node> keep = refOf(this);
    removeFromParentAndCleanup(true);
    if (Ref<FactionInfo> page = page_.lock()) page->quit();
}

void FactionQuit::onQuitCancel(const Args&) { removeFromParentAndCleanup(true); }

}  // namespace vek
