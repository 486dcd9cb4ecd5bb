/*
 * Fetches the rival factions, lists them as cells and passes the marked one on to the fight
 * preparation. The reply handler fills rows_, from which the cells are built in the same order, so
 * a cell's index, marked_ and a position in rows_ all refer to one faction. A cell reports its
 * selection back here, and the other cells are then emptied.
 */
#include "faction/FactionBaishanmen.h"

#include "core/Pack.h"
#include "faction/FactionBaishanmenCell.h"
#include "faction/FactionRequests.h"
#include "fight/BronzeReadyFightLayer.h"

namespace vek {

Ref<FactionBaishanmen> FactionBaishanmen::create() { return makeScreen<FactionBaishanmen>(); }

void FactionBaishanmen::bindings(LayoutBindings& b) {
    b.member("viewBg", viewBg);
    b.handler("onFight", &FactionBaishanmen::onFight);
    // The cast picks the overload taking Args, as the base class also has an onExit.
    b.handler("onExit", static_cast<void (FactionBaishanmen::*)(const Args&)>(&FactionBaishanmen::onExit));
}

void FactionBaishanmen::init() {
    CCBReaderLoad(kLayout);
    // A width of 600 stands in when the layout has no viewBg.
    const double width = viewBg ? viewBg->getContentSize().width : 600;
    const Size viewSize{width, kRivalRowHeight * kRivalRowsShown};
    view_ = AutoScrollView::create(viewSize);
    view_->setDirection(ScrollDirection::Vertical);
    view_->setCellSize(Size{width, kRivalRowHeight});
    view_->setContentSize(viewSize);
    if (viewBg) {
        viewBg->addChild(view_);
    } else {
        addChild(view_);
    }
    sendFactionCommand(command_bai_shanmen_list, register_(this, &FactionBaishanmen::onListBack));
}

void FactionBaishanmen::onListBack(const Args& args) {
    const ValueRef reply = args.value(2);
    // The old list is cleared before the reply is judged, so a failed reply leaves an empty list
    // and no mark.
    for (const Ref<FactionBaishanmenCell>& cell : cells_) cell->removeFromParentAndCleanup(true);
    cells_.clear();
    rows_.clear();
    marked_ = 0;
    if (!factionSucceeded(reply)) {
        toastFactionDesp(reply);
        return;
    }
    rows_ = readRivalFactions(reply);
    buildList();
}

// Cells are placed from the content's top downward. Two rows in the 265 high view sit at 245 and
// 192; six rows make the content 318 high and sit from 298 down to 33.
void FactionBaishanmen::buildList() {
    const Size viewSize = view_->getViewSize();
    const double height = rivalContentHeight(rows_.size(), viewSize.height);
    view_->setContentSize(Size{viewSize.width, height});
    for (size_t i = 1; i <= rows_.size(); ++i) {
        Ref<FactionBaishanmenCell> cell = FactionBaishanmenCell::create();
        cell->init(rows_, static_cast<int>(i));
        cell->setSelectFunc(register_(this, &FactionBaishanmen::selectFaction));
        cell->setPosition(0, height - rivalRowDrop(static_cast<int>(i)));
        view_->addChild(cell);
        cells_.push_back(cell);
    }
    // The smallest offset shows the top of the content, for six rows 265 - 318 = -53.
    view_->setContentOffset(view_->minContainerOffset());
}

void FactionBaishanmen::selectFaction(const Args& args) {
    marked_ = args.integer(1);
    for (const Ref<FactionBaishanmenCell>& cell : cells_) {
        if (cell->index() != marked_) cell->stopAction();
    }
}

void FactionBaishanmen::onFight(const Args&) {
    // Without a mark, marked_ is 0 and no preparation opens.
    if (marked_ < 1 || static_cast<size_t>(marked_) > rows_.size()) return;
    Ref<BronzeReadyFightLayer> prep = BronzeReadyFightLayer::create();
    prep->init(kPrepFlag);
    prep->setBaishanmenArg(rows_[static_cast<size_t>(marked_ - 1)].orgiGroupname);
    addChild(prep);
}

void FactionBaishanmen::onExit(const Args&) {
    // Removal may release the last reference held by the parent, so this one keeps the dialog
    // alive until the handler returns.
    const Ref<Node> keep = refOf(this);
    removeFromParentAndCleanup(true);
}

}  // namespace vek
