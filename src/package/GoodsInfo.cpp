/*
 * Shows one selected goods and carries out its use, sale and lookup actions. initLayer loads the
 * layout, after which updateInfo can refill the same panel for another cell. A use request leaves
 * in onUse and returns in useCallBack, which either refreshes the counts or removes the panel and
 * has the bag tab rebuild its grid. The bag tab and the cell are held weakly and locked at each
 * use, so the panel does not keep them alive.
 */
#include "package/GoodsInfo.h"

#include <string>

#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "host/engine/Actions.h"
#include "package/GoodsCell.h"
#include "package/GoodsIcon.h"
#include "package/PackageAttribute.h"
#include "package/PackageLayer.h"
#include "package/SaleLayer.h"

namespace vek {

namespace {

int bagCount(int goodsId) { return shareVekMgr().getPlayerData().getGoodsNumFromBag(goodsId); }

}  // namespace

Ref<GoodsInfo> GoodsInfo::create() { return makeScreen<GoodsInfo>(); }

void GoodsInfo::bindings(LayoutBindings& b) {
    b.member("selGoodsIcon", selGoodsIcon);
    b.member("selGoodsNum", selGoodsNum);
    b.member("selGoodsName", selGoodsName);
    b.member("selGoodsMoney", selGoodsMoney);
    b.member("desLabel", desLabel);
    b.member("saleNode", saleNode);
    b.handler("onUse", &GoodsInfo::onUse);
    b.handler("onSale", &GoodsInfo::onSale);
    b.handler("onGet", &GoodsInfo::onGet);
    b.handler("onExit", &GoodsInfo::onExit);
}

void GoodsInfo::initLayer(const Ref<PackageLayer>& bag, const Ref<GoodsCell>& cell, int goodsId) {
    _packageLayer = bag;
    CCBReaderLoad(kLayout);
    updateInfo(cell, goodsId);
}

void GoodsInfo::updateInfo(const Ref<GoodsCell>& cell, int goodsId) {
    _cell = cell;
    _goodsId = goodsId;
    const ValueRef record = shareMap().getPropFromId(goodsId);
    replaceContent(selGoodsIcon, goodsIcon(goodsId, record));
    if (selGoodsNum) selGoodsNum->setString(std::to_string(bagCount(goodsId)));
    if (selGoodsName) selGoodsName->setString(record["n"].asString());
    if (selGoodsMoney) selGoodsMoney->setString(std::to_string(record["s"].asInt(0)));
    if (desLabel) desLabel->setString(record["d"].asString());
}

// ---------------------------------------------------------------------------------------------
// Use

void GoodsInfo::onUse(const Args&) {
    // Kept apart from _goodsId because updateInfo may switch the panel to another goods before the
    // reply comes.
    usedGoods_ = _goodsId;
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", USE_CMD);
    VekMgr::addJsonInt(request, "pid", _goodsId);
    shareVekMgr().sendMsgFromQul(request, register_(this, &GoodsInfo::useCallBack));
}

void GoodsInfo::useCallBack(const Args& args) {
    if (!isRunning()) return;  // the panel or its window closed while the request was out
    const ValueRef reply = args.value(2);
    // A reply without a result reads as -1 and so counts as a failure.
    if (reply["result"].asInt(-1) != 0) {
        toastReplyText(reply);
        return;
    }
    const int used = usedGoods_ ? usedGoods_ : _goodsId;
    const bool stillHeld = shareVekMgr().getPlayerData().checkInBag(used);
    const ValueRef record = shareMap().getPropFromId(used);
    if (record["t"].asInt(0) == kManualType) {
        openScreen("StudySkill", record["n"].asString());
    } else {
        toastReplyText(reply);
    }
    // While some are left, the selection stays and only the counts in the panel and the cell
    // change.
    if (stillHeld) {
        resetGoodsNum();
        return;
    }
    // None are left, so the panel closes and the current filter runs again. That refill also
    // clears _haveInfo, which rmCallback leaves as it is.
    Ref<PackageLayer> bag = _packageLayer.lock();
    rmCallback();
    if (bag) bag->onFreshBtn();
}

// ---------------------------------------------------------------------------------------------
// Sale and where-to-obtain

void GoodsInfo::onSale(const Args&) {
    if (!saleNode) return;
    // Emptying the holder first keeps repeated taps from stacking sale panels.
    saleNode->removeAllChildren();
    Ref<SaleLayer> sale = SaleLayer::create();
    sale->initLayer(_packageLayer.lock(), std::static_pointer_cast<GoodsInfo>(shared_from_this()), _goodsId);
    saleNode->addChild(sale);
}

void GoodsInfo::onGet(const Args&) {
    if (!saleNode) return;
    openScreen("FindLayer", saleNode, kRootWindowTag, _goodsId, bagCount(_goodsId), false);
}

void GoodsInfo::resetGoodsNum() {
    if (selGoodsNum) selGoodsNum->setString(std::to_string(bagCount(_goodsId)));
    if (Ref<GoodsCell> shown = _cell.lock()) shown->setGoodsNum();
}

void GoodsInfo::rmSale() {
    if (saleNode) saleNode->removeAllChildren();
}

void GoodsInfo::rmCallback() {
    if (Ref<PackageLayer> bag = _packageLayer.lock()) {
        // onGoodsInfo ignores an index equal to oldPos, so without this reset a tap on the same
        // cell could not open the panel again.
        bag->oldPos = PackageLayer::kClosedPos;
        bag->oldCell.reset();
    }
    removeFromParent();
}

// The selection is reset at once, before the shrinking ends, so a tap in those 0.2 seconds makes a
// new panel instead of refilling the closing one. Clearing _haveInfo also stops a pending
// disableSlotsIfOpen from disabling the slot buttons again.
void GoodsInfo::onExit(const Args&) {
    if (Ref<GoodsCell> shown = _cell.lock()) shown->setStatus(false);
    if (Ref<PackageLayer> bag = _packageLayer.lock()) {
        bag->oldPos = PackageLayer::kClosedPos;
        bag->oldCell.reset();
        bag->_haveInfo = false;
        if (Ref<PackageAttribute> window = bag->window()) window->equipBtnAble();
    }
    // The action belongs to the panel itself, so a strong reference in it would form a cycle while
    // it runs.
    WeakRef<GoodsInfo> weak = std::static_pointer_cast<GoodsInfo>(shared_from_this());
    runAction(Sequence::create({ScaleTo::create(kShrinkSeconds, 0.1), CallFunc::create([weak] {
                                    if (Ref<GoodsInfo> self = weak.lock()) self->rmCallback();
                                })}));
}

}  // namespace vek
