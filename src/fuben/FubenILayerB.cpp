/*
 * Extends the shared stage panel with a daily stock of tries and the purchase of more. A purchase
 * runs from onBuy's dialog through doBuy's request to onDoBuy's reply, while a sweep reports
 * through afterSweep. Both reread the fight count from the player data, then updateBuyBtn redraws
 * the label and button.
 */
#include "fuben/FubenILayerB.h"

#include "core/TextFill.h"
#include "core/host/DataMap.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "fuben/FubenFrameLayer.h"
#include "host/ui/Dialog2.h"
#include "host/ui/Toast1.h"

namespace vek {

namespace {

const PlayerData& player() { return shareVekMgr().getPlayerData(); }

}  // namespace

Ref<FubenILayerB> FubenILayerB::create() { return makeScreen<FubenILayerB>(); }

void FubenILayerB::bindings(LayoutBindings& b) {
    FubenILayer::bindings(b);
    b.member("lbSyNum", lbSyNum);
    b.member("btnBuy", btnBuy);
    b.handler("onBuy", &FubenILayerB::onBuy);
}

void FubenILayerB::initLayer(const Ref<FubenWLayer>& parent, int fid, int star, int count, int fightCount,
                             int buyCount) {
    // triesLeftToday and afterLayout read triesLeft_, so it is set before the shared initLayer
    // runs; a hook called from there would otherwise see the default of 3.
    triesLeft_ = fuben::triesLeft(fightCount);
    buyCount_ = buyCount;
    FubenILayer::initLayer(parent, fid, star, count);
    Ref<FubenFrameLayer> frame = FubenFrameLayer::create();
    frame->initLayer();
    addChild(frame);
}

ValueRef FubenILayerB::stageRecord() const { return shareMap().getEliteFubenpFromId(fid_); }

void FubenILayerB::afterLayout() {
    // Also serves as the redraw after a sweep or purchase. With 3 fights made the label reads
    // "0/3" and the button shows; with 2 it reads "1/3" and the button hides.
    if (lbSyNum) lbSyNum->setString(fuben::triesText(triesLeft_));
    if (btnBuy) btnBuy->setVisible(fuben::buyButtonShows(triesLeft_));
}

void FubenILayerB::afterSweep() {
    triesLeft_ = fuben::triesLeft(player().getFubenFightCount(fid_));
    updateBuyBtn();
}

void FubenILayerB::sweepRefused(ValueRef reply) {
    const std::string text = UtilTools::GB2312ToUTF8(reply["desp"].asString());
    if (!text.empty()) Toast1::createFromCCBI()->addWithStringAndFade(text);
}

void FubenILayerB::onBuy(const Args&) {
    // The price is looked up under purchases plus one: with buyCount_ 0 it comes from entry "1".
    const int price = fuben::tryPrice(shareMap().getDataFormFile("energycost.data"), buyCount_);
    const std::string text = fillText(shareVekMgr().getStringFromKey(kBuyTextKey), {price, buyCount_});
    Ref<Dialog2> dialog = Dialog2::createFromCCBI();
    dialog->setQulCallBack(register_(this, &FubenILayerB::doBuy));
    dialog->addWithString(text);
}

void FubenILayerB::doBuy(const Args&) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", FIGHT_CMD);
    VekMgr::addJsonInt(request, "fid", fid_);
    shareVekMgr().sendMsgFromQul(request, register_(this, &FubenILayerB::onDoBuy));
}

void FubenILayerB::onDoBuy(const Args& args) {
    // A reply that finds the panel no longer running is dropped before any state changes.
    if (!isRunning()) return;
    const ValueRef reply = args.value(2);
    // A reply without a "result" reads as -1 and so takes the refusal branch.
    if (reply["result"].asInt(-1) == 0) {
        buyCount_ = player().getFubenBuyCount(fid_);
        triesLeft_ = fuben::triesLeft(player().getFubenFightCount(fid_));
    } else {
        sweepRefused(reply);
    }
    updateBuyBtn();
}

void FubenILayerB::updateBuyBtn() {
    afterLayout();
    reflushCount();
}

}  // namespace vek
