/*
 * Runs the two where-to-obtain lists, the dialog and the panel, on the shared FindListParts. In
 * both, initLayer stores the goods, decides on a first row, reads the stage rows, shows the count
 * and builds the tap rows. A tapped row comes back through onRow to onTouch as a tag, which
 * selects either the first row, behind a quest gate, or an entry of `fbTable` to trace.
 */
#include "package/FindLayer.h"

#include <string>

#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "package/FindCells.h"

namespace vek {

namespace {

using findrules::FirstRow;

// Read at the moment of the tap, so a gate can open while the list is on screen without a rebuild.
int quest() { return shareVekMgr().getPlayerData().gBase["task"].asInt(0); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The dialog

Ref<FindLayer> FindLayer::create() { return makeScreen<FindLayer>(); }

// The opener's flag is ignored: the dialog decides its first row.
void FindLayer::initLayer(int sceneTag, int goods, int need, bool /*isHaveShop*/) {
    CCBReaderLoad(kLayout);
    _sceneTag = sceneTag;
    goodsId = goods;
    needNum = need;
    _type = findrules::dialogFirstRow(goodsId, findlist::goodsType(goodsId), shareMap().getDataFormFile("shangCheng.data"));
    isHaveShop = _type != FirstRow::None;
    // Fills `fbTable` and `_size`, so it has to run before updateFuben, which builds its rows from
    // them. `_type` and `isHaveShop` must be settled by then too.
    setItemInfo();
    setAllowSize(kContentRect.origin.x, kContentRect.origin.y, kContentRect.size.width, kContentRect.size.height);
    updateTop();
    updateFuben();
}

void FindLayer::updateTop() {
    showTop(std::to_string(findlist::bagCount(goodsId)));
}

Rect FindLayer::tapRect() const { return partsTapRect(*this, _sceneTag == findrules::kBagRootTag); }

void FindLayer::updateFuben() {
    Ref<FirstCell> first;
    if (isHaveShop) {
        first = FirstCell::create();
        first->init();
        first->setInfo(_type);
    }
    buildRows(first, tapRect(), register_(this, &FindLayer::onRow));
}

// The row's tag is read from position 1 of the arguments, with 0 as the fallback, a tag that
// onTouch ignores.
void FindLayer::onRow(const Args& args) { onTouch(args.integer(1, 0)); }

void FindLayer::onTouch(int tag) {
    if (tag == shopTag) {
        if (!isHaveShop) return;
        if (!findrules::gateOpen(quest(), findrules::dialogGate(_type))) {
            findlist::toast(findlist::kTextFeatureNotOpen);
            return;
        }
        leaveForFirstRow();
        return;
    }
    // Stage tags count from 1 and the table from 0: with four rows, tag 4 reads index 3, while 0
    // and 5 are dropped here before they can index out of range.
    if (tag < 1 || tag > _size) return;
    findlist::traceStage(fbTable[static_cast<size_t>(tag - 1)].fid, true, _sceneTag);
}

void FindLayer::leaveForFirstRow() {
    findlist::removeRootWindow(_sceneTag);
    if (_type == FirstRow::CanWu) {
        openScreen("MainUILayer.onCanWu");
        return;
    }
    openScreen("MainUILayer.hideAllBtn");
    // The tab needs no third case: CanWu has returned above, and None is stopped in onTouch by
    // `isHaveShop`.
    openScreen("ShopWindow", kShopZOrder, kNoTag, _type == FirstRow::ShopTool ? "tools" : "medicine", false, goodsId);
}

// ---------------------------------------------------------------------------------------------
// The panel

Ref<FindFubenLayer> FindFubenLayer::create() { return makeScreen<FindFubenLayer>(); }

void FindFubenLayer::initLayer(int goods, int need, bool /*isHaveShop*/) {
    CCBReaderLoad(kLayout);
    goodsId = goods;
    needNum = need;
    // The shop catalogue is not consulted here, so goods that get a shop row in the dialog have no
    // first row in the panel.
    isHaveShop = findrules::panelFirstRow(findlist::goodsType(goodsId)) != FirstRow::None;
    setItemInfo();
    updateTop();
    updateFuben();
}

void FindFubenLayer::updateTop() {
    showTop(std::to_string(findlist::bagCount(goodsId)) + "/" + std::to_string(needNum));
}

Rect FindFubenLayer::tapRect() const { return partsTapRect(*this, false); }

void FindFubenLayer::updateFuben() {
    Ref<FirstCellFB> first;
    if (isHaveShop) {
        first = FirstCellFB::create();
        first->init();
        first->setInfo();
    }
    buildRows(first, tapRect(), register_(this, &FindFubenLayer::onRow));
}

void FindFubenLayer::onRow(const Args& args) { onTouch(args.integer(1, 0)); }

void FindFubenLayer::onTouch(int tag) {
    if (tag == findrules::kFirstRowTag) {
        if (!isHaveShop) return;
        // This gate is one quest later than the dialog's: at quest 1009 the dialog lets the player
        // through to the comprehension draws, the panel does not until 1010.
        if (!findrules::gateOpen(quest(), findrules::kPanelCanWuGate)) {
            findlist::toast(findlist::kTextFeatureNotOpen);
            return;
        }
        findlist::removeRootWindow(kRootTag);
        openScreen("MainUILayer.onCanWu");
        return;
    }
    if (tag < 1 || tag > _size) return;
    findlist::traceStage(fbTable[static_cast<size_t>(tag - 1)].fid, false, kRootTag);
}

}  // namespace vek
