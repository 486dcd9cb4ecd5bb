/*
 * Shows the price of an energy purchase, sends the request and acts on the reply. The price is
 * worked out once in init and is only displayed; the request carries nothing but the command.
 * Either answer removes the dialog, after a toast on success or a recharge question on refusal.
 */
#include "chong/BuyEnergyLayer.h"

#include "chong/TopUpRules.h"
#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/Utils.h"
#include "core/host/DataMap.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/ui/Dialog2.h"
#include "host/ui/Toast1.h"

namespace vek {

Ref<BuyEnergyLayer> BuyEnergyLayer::create() { return makeScreen<BuyEnergyLayer>(); }

void BuyEnergyLayer::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("labYuanBao", labYuanBao);
    b.handler("onSure", &BuyEnergyLayer::onSure);
    b.handler("onCancel", &BuyEnergyLayer::onCancel);
}

void BuyEnergyLayer::init(int mode) {
    mode_ = mode;
    CCBReaderLoad(kLayout);
    price_ = chong::energyPrice(shareMap().getDataFormFile("energycost.data"),
                                GlobalData::getInstance().getEnergyNum());
    if (labYuanBao) labYuanBao->setString(std::to_string(price_));
}

void BuyEnergyLayer::onSure(const Args&) {
    if (buying_) return;
    buying_ = true;
    g_trace("发送购买体力到服务器");
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", BUYENERGY_CMD);
    shareVekMgr().sendMsgFromQul(request, register_(this, &BuyEnergyLayer::onBuyEnergy));
}

void BuyEnergyLayer::onBuyEnergy(const Args& args) {
    // Cleared before the test below, so the flag is reset even when the dialog has left the scene
    // and the reply is otherwise ignored.
    buying_ = false;
    if (!isRunning()) return;
    const ValueRef reply = args.value(2);
    // The fallback of -1 makes a reply without a usable result count as a refusal.
    if (reply["result"].asInt(-1) == 0) {
        const std::string text = UtilTools::GB2312ToUTF8(reply["desp"].asString());
        if (!text.empty()) Toast1::createFromCCBI()->addWithStringAndFade(text);
    } else {
        const char* road = mode_ == 0 ? "MainUILayer.onRecharge" : "MainUILayer.onDialog2Sure";
        Ref<Dialog2> dialog = Dialog2::createFromCCBI();
        // The callback captures only the chosen opener name, not this dialog, which is removed
        // below before the player can answer.
        dialog->setQulCallBack(Callback([road](const Args&) { openScreen(road); }));
        dialog->addWithString(shareVekMgr().getStringFromKey("dialog_gold"));
    }
    // Holds the dialog until the method returns, since removal may drop the last other reference
    // to it.
    const Ref<Node> keep = refOf(this);
    removeFromParentAndCleanup(true);
}

void BuyEnergyLayer::onCancel(const Args&) {
    const Ref<Node> keep = refOf(this);
    removeFromParentAndCleanup(true);
}

}  // namespace vek
