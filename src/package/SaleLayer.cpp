/*
 * Sells a typed number of units of one goods from the bag. updateInfo fills the labels and sets
 * pid and num, which the confirm then uses, so it has to run first; onSureSale checks the typed
 * count and sends the sale, and saleCallBack passes the result on. The item panel and the bag are
 * held weakly and locked again when the reply arrives.
 */
#include "package/SaleLayer.h"

#include <string>

#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "package/GoodsIcon.h"
#include "package/GoodsInfo.h"
#include "package/PackageLayer.h"
#include "package/PackageRules.h"

namespace vek {

Ref<SaleLayer> SaleLayer::create() { return makeScreen<SaleLayer>(); }

void SaleLayer::bindings(LayoutBindings& b) {
    b.member("goodsIcon", goodsIcon);
    b.member("goodsName", goodsName);
    b.member("goodsNum", goodsNum);
    b.member("saleMoney", saleMoney);
    b.member("inputNum", inputNum);
    b.handler("onMax", &SaleLayer::onMax);
    b.handler("onSureSale", &SaleLayer::onSureSale);
}

void SaleLayer::initLayer(const Ref<PackageLayer>& bag, const Ref<GoodsInfo>& panel, int goodsId) {
    _packageLayer = bag;
    _parent = panel;
    CCBReaderLoad(kLayout);
    // Loading the layout comes before updateInfo because that fills the bound labels and skips the
    // ones that are still null.
    setAllowSize(kAllowRect.origin.x, kAllowRect.origin.y, kAllowRect.size.width, kAllowRect.size.height);
    updateInfo(goodsId);
}

void SaleLayer::updateInfo(int goodsId) {
    pid = goodsId;
    const ValueRef record = shareMap().getPropFromId(goodsId);
    replaceContent(goodsIcon, vek::goodsIcon(goodsId, record));
    num = shareVekMgr().getPlayerData().getGoodsNumFromBag(goodsId);
    if (goodsNum) goodsNum->setString(std::to_string(num));
    if (goodsName) goodsName->setString(record["n"].asString());
    if (saleMoney) saleMoney->setString(std::to_string(record["s"].asInt(0)));
    if (inputNum) inputNum->setRealString("1");
}

void SaleLayer::onMax(const Args&) {
    if (inputNum) inputNum->setRealString(std::to_string(num));
}

void SaleLayer::onSureSale(const Args&) {
    if (waiting_ || !inputNum) return;
    const TypedCount typed = parseTypedCount(inputNum->getRealString());
    // With num 5, a typed 7 is refused as too big: nothing is sent, waiting_ stays false and the
    // player can correct the count.
    if (const std::optional<std::string> refusal = saleRefusal(typed, num)) {
        packageToast(shareVekMgr().getStringFromKey(*refusal));
        return;
    }
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", SALE_CMD);
    VekMgr::addJsonInt(request, "pid", pid);
    VekMgr::addJsonInt(request, "count", typed.value);
    // Set before sending, so that a reply handled inside the send call would still leave it
    // cleared.
    waiting_ = true;
    // The reply's handler holds the panel, so it still reaches the item panel when a touch
    // outside has closed this one meanwhile.
    Ref<SaleLayer> self = std::static_pointer_cast<SaleLayer>(shared_from_this());
    shareVekMgr().sendMsgFromQul(request, Callback([self](const Args& args) { self->saleCallBack(args); }));
}

void SaleLayer::saleCallBack(const Args& args) {
    waiting_ = false;
    const Ref<GoodsInfo> panel = _parent.lock();
    if (!panel || !panel->isRunning()) return;  // the item panel or the window closed meanwhile
    const ValueRef reply = args.value(2);
    const bool shown = isRunning();
    // A reply without a result reads as -1 and counts as refused.
    if (reply["result"].asInt(-1) != 0) {
        if (shown) panel->rmSale();
        toastReplyText(reply);
        return;
    }
    // While units remain the item panel stays open with a new count; once the last one is sold it
    // closes and the bag is refreshed.
    if (shareVekMgr().getPlayerData().checkInBag(pid)) {
        panel->resetGoodsNum();
        if (shown) panel->rmSale();
        return;
    }
    Ref<PackageLayer> bag = _packageLayer.lock();
    panel->rmCallback();
    if (bag) bag->onFreshBtn();
}

}  // namespace vek
