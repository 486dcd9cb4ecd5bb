/*
 * Shows one goods with an amount field and turns a confirmed amount into a buy request. onSureBuy
 * reads the amount, then checks the funds, and only then sends; the reply arrives in buyCallback.
 * setBuyInfo stores the goods id that onSureBuy and onMax later look the price up by, and each use
 * of a bound field tolerates its absence.
 */
#include "shop/ShopBuy.h"

#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/ui/Dialog2.h"
#include "host/ui/Toast1.h"
#include "shop/ShopRules.h"
#include "shop/ShopWindow.h"

namespace vek {

namespace {

void toast(const std::string& text) { Toast1::createFromCCBI()->addWithStringAndFade(text); }

}  // namespace

Ref<ShopBuy> ShopBuy::create() { return makeScreen<ShopBuy>(); }

void ShopBuy::bindings(LayoutBindings& b) {
    CCBIUIBase::bindings(b);
    b.member("selGoodsName", selGoodsName);
    b.member("desLabel", desLabel);
    b.member("inputNum", inputNum);
    b.handler("onSureBuy", &ShopBuy::onSureBuy);
    b.handler("onMax", &ShopBuy::onMax);
}

void ShopBuy::initLayer(int goodsId) {
    // The layout must load first: setBuyInfo passes over labels that are not bound yet, which
    // would leave them unfilled.
    CCBReaderLoad(kLayout);
    setBuyInfo(goodsId);
}

// Also switches a loaded panel to other goods, and puts the amount back to 1 so that a number
// typed for the previous goods does not carry over.
void ShopBuy::setBuyInfo(int goodsId) {
    goodsId_ = goodsId;
    const ValueRef record = shareMap().getPropFromId(goodsId);
    if (selGoodsName) selGoodsName->setString(record["n"].asString());
    if (desLabel) desLabel->setString(record["d"].asString());
    if (inputNum) inputNum->setRealString("1");
}

void ShopBuy::onSureBuy(const Args&) {
    VekMgr& mgr = shareVekMgr();
    // A missing input field is read as empty text and takes the same path as an empty entry.
    const shop::AmountRead read = shop::readAmount(inputNum ? inputNum->getRealString() : "");
    if (!read.amount) {
        toast(mgr.getStringFromKey(read.toastKey));
        return;
    }
    const ValueRef base = mgr.getPlayerData().gBase;
    // The check gets the price and both balances but not the typed amount, so a request for more
    // than the buyer can pay may still be sent; the reply then decides.
    switch (shop::fundsFor(shop::priceOf(shareMap().getPropFromId(goodsId_)), base["gold"].asInt64(0),
                           base["money"].asInt64(0))) {
        case shop::Funds::NeedGold: {
            Ref<Dialog2> dialog = Dialog2::createFromCCBI();
            dialog->setQulCallBack(register_(this, &ShopBuy::onDialog2Sure));
            dialog->addWithString(mgr.getStringFromKey("dialog_gold"));
            return;
        }
        case shop::Funds::NeedCopper: {
            Ref<Dialog2> dialog = Dialog2::createFromCCBI();
            dialog->setQulCallBack(register_(this, &ShopBuy::onDialog2Sure2));
            dialog->addWithString(mgr.getStringFromKey("dialog_money"));
            return;
        }
        case shop::Funds::Enough: break;
    }
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", BUY_CMD);
    VekMgr::addJsonInt(request, "pid", goodsId_);
    VekMgr::addJsonInt(request, "count", *read.amount);
    mgr.sendMsgFromQul(request, register_(this, &ShopBuy::buyCallback));
}

void ShopBuy::buyCallback(const Args& args) {
    // The reply can come after the panel has left the screen; it is then dropped without a toast.
    if (!isRunning()) return;
    const ValueRef reply = args.value(2);
    // A reply without a result reads as -1 and so counts as a failure.
    if (reply["result"].asInt(-1) == 0) {
        toast(shareVekMgr().getStringFromKey("buy_success"));
    } else {
        // The failure text is converted from GB2312 to UTF-8 before it is shown, and an empty one
        // shows no toast.
        const std::string text = UtilTools::GB2312ToUTF8(reply["desp"].asString());
        if (!text.empty()) toast(text);
    }
}

void ShopBuy::onMax(const Args&) {
    const ValueRef base = shareVekMgr().getPlayerData().gBase;
    const shop::MaxAmount max = shop::maxAmount(shop::priceOf(shareMap().getPropFromId(goodsId_)),
                                                base["gold"].asInt64(0), base["money"].asInt64(0));
    // The amount and the toast are independent, so a press may fill the field, show a message, or
    // do both.
    if (max.amount && inputNum) inputNum->setRealString(*max.amount);
    if (max.toast) toast(*max.toast);
}

// Walks up from the parent to the nearest ShopWindow and exits that one; without such an ancestor
// nothing happens.
void ShopBuy::closeWindow() {
    // The window this panel belongs to, which getShopWindow() gives while it is the last one set up.
    Ref<ShopWindow> window;
    for (Node* node = getParent(); node && !window; node = node->getParent()) {
        window = std::dynamic_pointer_cast<ShopWindow>(refOf(node));
    }
    if (window) window->onExit();
}

void ShopBuy::onDialog2Sure(const Args&) {
    // Closing the window may release the last other reference to this panel, so one is held until
    // the handler returns.
    const Ref<Node> keep = refOf(this);
    closeWindow();
    openScreen("MainUILayer.onRecharge");
}

void ShopBuy::onDialog2Sure2(const Args&) {
    // Held for the same reason as in onDialog2Sure.
    const Ref<Node> keep = refOf(this);
    closeWindow();
    openScreen("MainUILayer.onAddMoney");
}

}  // namespace vek
