/*
 * Switches between two score lists built on demand, both tabs going through showPage with their
 * own page first and the other's second.
 */
#include "wudou/WudouTopList.h"

#include "core/Pack.h"

namespace vek {

Ref<WudouTopList> WudouTopList::create() { return makeScreen<WudouTopList>(); }

void WudouTopList::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("scoreBtn", scoreBtn);
    b.member("awardBtn", awardBtn);
    b.member("mainBg", mainBg);
    b.handler("onWeek", &WudouTopList::onWeek);
    b.handler("onDay", &WudouTopList::onDay);
    b.handler("onExit", &WudouTopList::onExit);
}

void WudouTopList::init() {
    CCBReaderLoad(kLayout);
    onWeek();
}

void WudouTopList::onWeek(const Args&) {
    if (scoreBtn) scoreBtn->setEnabled(false);
    if (awardBtn) awardBtn->setEnabled(true);
    showPage(week_, day_, command_wudou_weekTop);
}

void WudouTopList::onDay(const Args&) {
    if (awardBtn) awardBtn->setEnabled(false);
    if (scoreBtn) scoreBtn->setEnabled(true);
    showPage(day_, week_, command_wudou_dayTop);
}

// shown refers to the week_ or day_ field itself, so the page made here is remembered and the next
// visit takes the early return.
void WudouTopList::showPage(Ref<WudouScoreListLayer>& shown, const Ref<WudouScoreListLayer>& hidden, int command) {
    if (hidden) {
        hidden->setVisible(false);
        hidden->setPosition(kHiddenAt);
    }
    if (shown) {
        shown->setVisible(true);
        shown->setPosition(0, 0);
        return;
    }
    shown = WudouScoreListLayer::create();
    shown->init(command);
    // In either parent the negative order places the page beneath siblings added at order 0.
    if (mainBg) {
        mainBg->addChild(shown, -1);
    } else {
        addChild(shown, -1);
    }
}

void WudouTopList::onExit(const Args&) {
    // Keeps the window until the call returns, after its parent has let go of it.
    const Ref<Node> keep = refOf(this);
    week_ = nullptr;
    day_ = nullptr;
    removeFromParentAndCleanup(true);
}

}  // namespace vek
