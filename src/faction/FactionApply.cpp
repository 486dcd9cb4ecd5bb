/*
 * Shows the pending join requests and carries each answer from the selected row to the server and
 * back into the list. Opening the dialog sends the list request, and its reply builds the rows. A
 * tap selects a row, an answer sends that row's player name, and a successful reply slides the row
 * out before it is finally dropped. Entries of rows_ are not erased when a row goes: its item
 * becomes null, so the row numbers used as tags and in selected_ stay valid until the next build.
 */
#include "faction/FactionApply.h"

#include "core/host/CCScrollMenuEx.h"
#include "core/host/UtilTools.h"
#include "faction/FactionApplyCell.h"
#include "faction/FactionInfo.h"
#include "faction/FactionLabels.h"
#include "faction/FactionMainLayer.h"
#include "faction/FactionMember.h"
#include "faction/FactionRequests.h"
#include "faction/RowList.h"
#include "host/engine/Actions.h"
#include "host/engine/MenuItem.h"
#include "host/engine/ScrollView.h"

namespace vek {

namespace {

// In x the rectangle spans 160 to 800 and in y 110 to 540.
constexpr Rect kContent{{160, 110}, {640, 430}};

}  // namespace

Ref<FactionApply> FactionApply::create() { return makeScreen<FactionApply>(); }

void FactionApply::bindings(LayoutBindings& b) {
    b.member("num", num);
    b.member("viewNd", viewNd);
    b.member("aniNd", aniNd);
    b.handler("onAccept", &FactionApply::onAccept);
    b.handler("onRefuse", &FactionApply::onRefuse);
    b.handler("onAllRefuse", &FactionApply::onAllRefuse);
}

// The layout is loaded before showCounter, which writes to the bound node num. The request goes
// out last, when the dialog is ready for its reply.
void FactionApply::init(const Ref<FactionInfo>& ownPage, const std::string& factionName, int level, int members) {
    ownPage_ = ownPage;
    factionName_ = factionName;
    level_ = level;
    members_ = members;
    CCBReaderLoad(kLayout);
    setAllowSize(kContent.origin.x, kContent.origin.y, kContent.size.width, kContent.size.height);
    showCounter();
    // The name as the server sent it, which the own page keeps; the display form converted
    // back only when the page has none.
    const Ref<FactionInfo> page = ownPage_.lock();
    const std::string received =
        page && page->group() ? page->group()->groupname : UtilTools::UTF8ToGB2312(factionName_);
    Value request = Value::object();
    request.set("groupName", received);
    sendFactionCommand(APPLY_CMD, register_(this, &FactionApply::onApplysBack), request);
}

void FactionApply::showCounter() { setLabelText(num, memberCounterText(members_, memberCap(level_))); }

// An unreadable reply only hides aniNd and builds nothing. A readable but empty list still goes
// through build, which leaves zero rows.
void FactionApply::onApplysBack(const Args& args) {
    if (!isRunning()) return;
    std::optional<std::vector<ApplyRow>> applys = readApplys(args.value(2));
    if (!applys) {
        if (aniNd) aniNd->setVisible(false);
        return;
    }
    build(std::move(*applys));
}

// Starts from scratch: the old view is detached and the rows and selection are cleared before new
// ones are made, so a repeated call doesn't mix two lists.
void FactionApply::build(std::vector<ApplyRow> data) {
    if (view_) view_->removeFromParent();
    rows_.clear();
    selected_ = 0;
    // requests_ keeps the number received, while shown_ falls as rows go.
    requests_ = shown_ = static_cast<int>(data.size());
    if (aniNd && applyHintHidden(data.size())) aniNd->setVisible(false);
    RowList list = makeRowList(viewNd, *this, data.size());
    view_ = std::move(list.view);
    menu_ = std::move(list.menu);
    rows_.reserve(data.size());
    for (size_t k = 0; k < data.size(); ++k) {
        // Row numbers count from 1, which leaves 0 free to mean no selection.
        const int i = static_cast<int>(k) + 1;
        Ref<MenuItem> item = makeRowItem(viewNd, data.size(), i, register_(this, &FactionApply::onRowTap));
        Ref<FactionApplyCell> cell = FactionApplyCell::create();
        cell->init(data[k].level, data[k].player);
        cell->setPosition(0, 0);
        item->addChild(cell);
        menu_->addChild(item);
        // The data is moved only here because the cell's init above still reads it.
        rows_.push_back({std::move(data[k]), cell, item, false});
    }
}

// Returns null outside 1 to the row count, so row(selected_) is null when nothing is selected. A
// removed row still returns an entry, hence the callers' separate test of item.
const FactionApply::Row* FactionApply::row(int i) const {
    if (i < 1 || static_cast<size_t>(i) > rows_.size()) return nullptr;
    return &rows_[static_cast<size_t>(i) - 1];
}

// Removed rows are skipped, but a row that is still sliding out is found. If two rows carry the
// same name, the upper one wins.
int FactionApply::rowOf(const std::string& player) const {
    for (size_t k = 0; k < rows_.size(); ++k) {
        if (rows_[k].item && rows_[k].data.player == player) return static_cast<int>(k) + 1;
    }
    return 0;
}

// Counts the rows from 1 to i that still have an item. With row 2 of 4 gone, row 4 is in place 3.
int FactionApply::shownIndexOf(int i) const {
    int place = 0;
    for (int k = 1; k <= i; ++k) place += row(k) && row(k)->item ? 1 : 0;
    return place;
}

// Removed and leaving rows ignore taps. The earlier highlight is cancelled only when another row
// is tapped, so at most one row stays marked.
void FactionApply::onRowTap(const Args& args) {
    const int i = args.integer(1);
    const Row* tapped = row(i);
    if (!tapped || !tapped->item || tapped->leaving) return;
    if (selected_ != i) {
        if (const Row* before = row(selected_); before && before->item) before->cell->cancelProgress();
    }
    selected_ = i;
    tapped->cell->setProgress();
}

// ---------------------------------------------------------------------------------------------
// Answers

void FactionApply::onAccept(const Args&) { answer(1); }

void FactionApply::onRefuse(const Args&) { answer(0); }

// Nothing changes in the list until the server agrees. The name and the answer are copied into the
// callback, because selected_ may have moved on by then.
void FactionApply::answer(int agree) {
    const Row* chosen = row(selected_);
    if (!chosen || !chosen->item) return;
    const std::string player = chosen->data.player;
    Value request = Value::object();
    request.set("player", player);
    request.set("agree", agree);
    sendFactionCommand(REFUSE_CMD,
                       register_(this, [player, agree](FactionApply& self, const Args& args) {
                           self.onAnswerBack(player, agree, args);
                       }),
                       request);
}

void FactionApply::onAnswerBack(const std::string& player, int agree, const Args& args) {
    if (!isRunning()) return;
    const ValueRef reply = args.value(2);
    if (!factionSucceeded(reply)) return toastFactionDesp(reply);
    const int i = rowOf(player);
    // A second reply for a row already leaving or gone stops here, before members_ could be raised
    // twice for one accept.
    if (i == 0 || rows_[static_cast<size_t>(i) - 1].leaving) return;
    if (agree == 1) {
        ++members_;
        showCounter();
        if (const Ref<FactionInfo> page = ownPage_.lock()) page->getFactionInfo();
    }
    removeRow(player);
}

// The leaving mark is set before the slide starts, so taps, further replies and refuse all pass
// over the row while it moves. The final step holds the dialog weakly and looks the player up
// again, so it does nothing if the dialog or the row has gone.
void FactionApply::removeRow(const std::string& player) {
    const int i = rowOf(player);
    if (i == 0) return;
    Row& r = rows_[static_cast<size_t>(i) - 1];
    r.leaving = true;
    const WeakRef<FactionApply> weak = weakOf(this);
    r.item->runAction(Sequence::create({MoveTo::create(kRemoveTime, {kRemoveSlideX, r.item->getPositionY()}),
                                        CallFunc::create([weak, player] {
                                            if (Ref<FactionApply> self = weak.lock()) self->dropRow(player);
                                        })}));
}

// The plan has to be computed before the item is cleared: shownIndexOf counts the row itself only
// while it has an item, and shown_ must still include it.
void FactionApply::dropRow(const std::string& player) {
    const int i = rowOf(player);
    if (i == 0 || !view_) return;
    const Point offset = view_->getContentOffset();
    const RemovalPlan plan = removalPlan(shown_, shownIndexOf(i), offset.y, view_->getViewSize().height);
    Row& r = rows_[static_cast<size_t>(i) - 1];
    r.item->removeFromParent();
    r.item = nullptr;
    // The selection is dropped whichever row leaves. The removed row's item is already null, so
    // only another selected row has its highlight cancelled.
    if (selected_ != 0) {
        if (const Row* before = row(selected_); before && before->item) before->cell->cancelProgress();
        selected_ = 0;
    }
    shown_ = plan.shownAfter;
    if (aniNd && plan.hideHint) aniNd->setVisible(false);
    // Positions grow upward, so the rows above the gap move down by one row height and those below
    // stay. Removing row 3 moves rows 1 and 2.
    for (size_t k = 0; k < static_cast<size_t>(i) - 1; ++k) {
        if (rows_[k].item) rows_[k].item->runAction(MoveBy::create(kRemoveTime, {0, -kFactionRowHeight}));
    }
    view_->setContentSize({view_->getViewSize().width, plan.contentHeight});
    if (plan.scrollToTop) view_->setTouchEnabled(false);
    // Without a target offset the container stays where it is. The x value was read before the
    // content was resized, so the slide is purely vertical in the target it is given.
    if (plan.offsetYTo) {
        if (const Ref<Node> container = view_->getContainer()) {
            container->runAction(MoveTo::create(kRemoveTime, {offset.x, *plan.offsetYTo}));
        }
    }
}

void FactionApply::onAllRefuse(const Args&) {
    sendFactionCommand(REFUSE_ALL_CMD, register_(this, &FactionApply::onAllRefuseBack));
}

// Idle rows go at once, without a slide. Rows already leaving are skipped because their own
// dropRow still removes them and lowers shown_; counting them here too would subtract them twice.
void FactionApply::onAllRefuseBack(const Args& args) {
    if (!isRunning()) return;
    const ValueRef reply = args.value(2);
    if (!factionSucceeded(reply)) return toastFactionDesp(reply);
    for (Row& r : rows_) {
        if (!r.item || r.leaving) continue;
        r.item->removeFromParent();
        r.item = nullptr;
        --shown_;
    }
    selected_ = 0;
    // Only rows that are sliding out still have an item at this point.
    for (const Row& r : rows_) {
        if (r.item) r.cell->cancelProgress();
    }
}

// ---------------------------------------------------------------------------------------------
// Registration with the faction window

void registerFactionMemberPages() {
    // The makers are stored as functions, so a page is created only when one is called, and it is
    // initialised before being handed back as a plain Node.
    FactionPageMakers& makers = factionPageMakers();
    makers.member = [] {
        Ref<FactionMember> page = FactionMember::create();
        page->init();
        return std::static_pointer_cast<Node>(page);
    };
    makers.apply = [](const Ref<FactionInfo>& ownPage, const std::string& name, int level, int members) {
        Ref<FactionApply> dialog = FactionApply::create();
        dialog->init(ownPage, name, level, members);
        return std::static_pointer_cast<Node>(dialog);
    };
}

}  // namespace vek
