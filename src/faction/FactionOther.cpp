/*
 * Lists the factions and lets the player apply to one, found a new one or go back to the home
 * page. init asks for the list, and build stores all the data at once but has addRow make the
 * visible rows one after another. A row can therefore exist in rows_ before it has a cell, and the
 * methods that touch cells check for that. Selection, highlight and applied mark are separate row
 * numbers from 1, with 0 for none. Names are compared and sent as received and converted only for
 * display.
 */
#include "faction/FactionOther.h"

#include "core/host/CCScrollMenuEx.h"
#include "core/host/UtilTools.h"
#include "faction/FactionCreate.h"
#include "faction/FactionFirstPaperLayer.h"
#include "faction/FactionOtherCell.h"
#include "faction/FactionRequests.h"
#include "faction/RowList.h"
#include "host/engine/Actions.h"
#include "host/engine/MenuItem.h"
#include "host/engine/ScrollView.h"
#include "host/ui/Toast1.h"

namespace vek {

Ref<FactionOther> FactionOther::create() { return makeScreen<FactionOther>(); }

void FactionOther::bindings(LayoutBindings& b) {
    b.member("viewNd", viewNd);
    b.member("aniNd", aniNd);
    b.member("applyBtn", applyBtn);
    b.member("backBtn", backBtn);
    b.member("createBtn", createBtn);
    b.handler("onApply", &FactionOther::onApply);
    b.handler("onCreate", &FactionOther::onCreate);
    b.handler("onBack", &FactionOther::onBack);
}

void FactionOther::init(const Ref<FactionFirstPaperLayer>& home) {
    CCBReaderLoad(kLayout);
    home_ = home;
    getGroupsInfo();
}

void FactionOther::getGroupsInfo() {
    const Ref<FactionFirstPaperLayer> h = home_.lock();
    // The home page is held weakly; once it is gone, both answers count as false.
    const ListButtons buttons = listButtonsFor(h && h->isHaveFaction(), h && h->isNewCreate());
    if (applyBtn) applyBtn->setVisible(buttons.apply);
    if (backBtn) backBtn->setVisible(buttons.back);
    if (createBtn) createBtn->setVisible(buttons.create);
    sendFactionCommand(GROUP_LIST_CMD, register_(this, &FactionOther::onListBack));
}

void FactionOther::onListBack(const Args& args) {
    FactionList list = readFactionList(args.value(2));
    // Without a list only the hint goes; rows already on screen stay.
    if (!list.groups) {
        if (aniNd) aniNd->setVisible(false);
        return;
    }
    // Set before build, because addRow compares each new row with it to place the applied mark.
    myApply_ = std::move(list.myApply);
    build(std::move(*list.groups));
}

void FactionOther::build(std::vector<FactionListRow> data) {
    // Rows of an earlier reply still waiting for their turn go with the old list.
    stopAllActions();
    // Second guard beside stopping the actions: a callback that still carries an older number
    // finds a mismatch and adds nothing to the new list.
    ++generation_;
    if (aniNd && listHintHidden(data.size())) aniNd->setVisible(false);
    if (view_) view_->removeFromParent();
    rows_.clear();
    selected_ = highlighted_ = marked_ = 0;

    RowList list = makeRowList(viewNd, *this, data.size());
    view_ = std::move(list.view);
    menu_ = std::move(list.menu);

    rows_.reserve(data.size());
    // All data goes in before any cell is made, so rowNamed can find a faction whose row is still
    // waiting and addRow knows the full count.
    for (FactionListRow& d : data) rows_.push_back(Row{std::move(d), nullptr, nullptr});
    const int generation = generation_;
    // A weak reference, because this node runs the action that holds the callback; a strong one
    // would let the two keep each other alive.
    const WeakRef<FactionOther> weak = weakOf(this);
    for (size_t k = 1; k <= rows_.size(); ++k) {
        const int i = static_cast<int>(k);
        // All delays start together and grow with the row number, so row 1 waits one kRowDelay,
        // row 3 waits three, and the rows appear in order.
        runAction(Sequence::create({DelayTime::create(kRowDelay * i), CallFunc::create([weak, generation, i] {
                                        Ref<FactionOther> self = weak.lock();
                                        if (self && self->generation_ == generation) self->addRow(i);
                                    })}));
    }
}

void FactionOther::addRow(int i) {
    if (i < 1 || static_cast<size_t>(i) > rows_.size() || !menu_) return;
    Row& r = rows_[static_cast<size_t>(i) - 1];
    // Takes the full row count and not the number made so far, so that rows added later do not
    // change the layout of this one.
    Ref<MenuItem> item = makeRowItem(viewNd, rows_.size(), i, register_(this, &FactionOther::onRowTap));
    Ref<FactionOtherCell> cell = FactionOtherCell::create();
    cell->init(i, UtilTools::GB2312ToUTF8(r.data.groupname), r.data.level, r.data.members, r.data.prestige);
    cell->setPosition(0, 0);
    item->addChild(cell);
    menu_->addChild(item);
    r.cell = cell;
    r.item = item;
    // The empty test matters: with no application pending, a faction with an empty name would
    // otherwise be marked.
    if (!myApply_.empty() && r.data.groupname == myApply_) mark(i);
}

const FactionOther::Row* FactionOther::row(int i) const {
    if (i < 1 || static_cast<size_t>(i) > rows_.size()) return nullptr;
    return &rows_[static_cast<size_t>(i) - 1];
}

Ref<Node> FactionOther::button(const std::string& which) const {
    if (which == "apply") return applyBtn;
    if (which == "back") return backBtn;
    if (which == "create") return createBtn;
    return nullptr;
}

// The first match wins when names repeat. 0 means not found, which row and mark accept and ignore.
int FactionOther::rowNamed(const std::string& groupName) const {
    for (size_t k = 0; k < rows_.size(); ++k) {
        if (rows_[k].data.groupname == groupName) return static_cast<int>(k) + 1;
    }
    return 0;
}

void FactionOther::onRowTap(const Args& args) {
    const int i = args.integer(1);
    const Row* tapped = row(i);
    // A row whose turn has not come has no cell to highlight and cannot be selected yet.
    if (!tapped || !tapped->cell) return;
    const Ref<FactionFirstPaperLayer> h = home_.lock();
    // Only ever shows the button here; hiding it is left to getGroupsInfo.
    if (applyBtn && rowTapShowsApply(h && h->isHaveFaction())) applyBtn->setVisible(true);
    if (highlighted_ != i) {
        tapped->cell->setProgress();
        if (const Row* before = row(highlighted_); before && before->cell) before->cell->cancelProgress();
        highlighted_ = i;
    }
    selected_ = i;
}

// Moves the applied mark to row i, so at most one row is marked. A row without a cell is only
// noted in marked_; addRow calls this again once the cell exists, as myApply_ then names that
// faction.
void FactionOther::mark(int i) {
    const Row* applied = row(i);
    if (!applied) return;
    if (applied->cell) applied->cell->setApplyIcon();
    if (marked_ != i) {
        if (const Row* before = row(marked_); before && before->cell) before->cell->cancelApplyIcon();
    }
    marked_ = i;
}

void FactionOther::onApply(const Args&) {
    const Row* chosen = row(selected_);
    if (!chosen) return;
    // Copied, since a new list may replace rows_ before the reply arrives and leave the pointer
    // dangling.
    const std::string groupName = chosen->data.groupname;  // as received
    Value members = Value::object();
    members.set("groupName", groupName);
    sendFactionCommand(GROUP_APPLY_CMD,
                       register_(this,
                                 [groupName](FactionOther& self, const Args& args) {
                                     // Set from the reply's own capture, so with two requests
                                     // under way each reply marks the faction it was sent for.
                                     self.pendingApply_ = groupName;
                                     self.onApplyBack(args);
                                 }),
                       members);
}

void FactionOther::onApplyBack(const Args& args) {
    const ValueRef reply = args.value(2);
    if (!factionSucceeded(reply)) return toastFactionDesp(reply);
    Toast1::createFromCCBI()->addWithStringAndFade(kTextApplied);
    // Updated before the mark, so that a row still waiting to be built gets its icon from addRow.
    // If the list no longer holds the faction, rowNamed gives 0 and no mark moves.
    myApply_ = pendingApply_;
    mark(rowNamed(pendingApply_));
}

void FactionOther::onCreate(const Args&) {
    Ref<FactionCreate> dialog = FactionCreate::create();
    dialog->init(refOf(this));
    addChild(dialog);
}

void FactionOther::onBack(const Args&) {
    // Does nothing once the home page is gone.
    if (Ref<FactionFirstPaperLayer> h = home_.lock()) h->chooseInfo(0);
}

}  // namespace vek
