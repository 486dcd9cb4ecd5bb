/*
 * Switches the home tab between the own page and the list page. Button presses and server results
 * arrive as tags in chooseInfo and chooseOther, which turn them into events for homeStep. apply
 * then carries out the step it returns: flags, requests, tab buttons and the visible page.
 */
#include "faction/FactionFirstPaperLayer.h"

#include "core/host/VekMgr.h"
#include "faction/FactionInfo.h"
#include "faction/FactionMainLayer.h"
#include "faction/FactionOther.h"
#include "host/engine/Layer.h"

namespace vek {

Ref<FactionFirstPaperLayer> FactionFirstPaperLayer::create() { return makeScreen<FactionFirstPaperLayer>(); }

void FactionFirstPaperLayer::init(const Ref<FactionMainLayer>& shell, Callback hint) {
    CCBReaderLoad(kLayout);
    shell_ = shell;
    // A non-empty guild name counts as having a faction, and this decides the opening page.
    const HomeStep opening = homeStep({}, HomeEvent::Opening, !shareVekMgr().getGuildName().empty());
    flags_ = opening.flags;
    const Ref<FactionFirstPaperLayer> self = refOf(this);
    info_ = FactionInfo::create();
    info_->init(self, std::move(hint));
    other_ = FactionOther::create();
    other_->init(self);
    switcher_ = Node::create();
    for (size_t i = 0; i < pages_.size(); ++i) {
        pages_[i] = Layer::create();
        // The order must match HomePage, whose value showPage compares with the index.
        pages_[i]->addChild(i == 0 ? Ref<Node>(info_) : Ref<Node>(other_));
        switcher_->addChild(pages_[i]);
    }
    addChild(switcher_);
    showPage(opening.page);
}

std::pair<std::optional<int>, std::optional<int>> FactionFirstPaperLayer::getFactionLevAndNum() const {
    return info_ ? info_->getFactionLevAndNum() : std::pair<std::optional<int>, std::optional<int>>{};
}

void FactionFirstPaperLayer::showPage(HomePage page) {
    shown_ = page;
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i]) pages_[i]->setVisible(static_cast<size_t>(page) == i);
    }
}

void FactionFirstPaperLayer::apply(const HomeStep& step) {
    // The new flags are stored before the requests go out, so the pages called below already see
    // them through this layer.
    flags_ = step.flags;
    for (int cmd : step.requests) {
        if (cmd == GROUP_INFO_CMD && info_) info_->getFactionInfo();
        if (cmd == GROUP_LIST_CMD && other_) other_->getGroupsInfo();
    }
    if (step.tabVisibility) {
        if (Ref<FactionMainLayer> shell = shell_.lock()) shell->setFactionBtn();
    }
    showPage(step.page);
}

void FactionFirstPaperLayer::chooseInfo(int tag) {
    // Only tag 2 means founded; any other tag is taken as the list's back button.
    if (tag == 2) {
        apply(homeStep(flags_, HomeEvent::Founded));
    } else {
        apply(homeStep(flags_, HomeEvent::ListBack));
    }
}

void FactionFirstPaperLayer::chooseOther(int tag) {
    if (tag == 1) {
        apply(homeStep(flags_, HomeEvent::DismissedOrLeft));
        return;
    }
    // Tag 2 only comes while a faction was founded here; tag 0 otherwise (ownListTag).
    HomeFlags before = flags_;
    // The tag overrides the stored flag in a copy; flags_ itself changes only when apply takes the
    // step's result.
    before.newCreate = tag == 2;
    apply(homeStep(before, HomeEvent::OwnListButton));
}

}  // namespace vek
