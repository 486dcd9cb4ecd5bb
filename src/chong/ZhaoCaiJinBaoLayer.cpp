/*
 * Shows the bowl's state and runs draws against the server. init loads the layout before it sends
 * the query, so the labels are bound when requestCallback stores the reply in info_ and has
 * updateInfo paint it. A draw goes from onLookVip to zcCallback, which replaces info_ with the
 * state the draw's reply carries and paints again. Until a first reply is accepted info_ is empty,
 * and both updateInfo and onLookVip return at once.
 */
#include "chong/ZhaoCaiJinBaoLayer.h"

#include "core/Openers.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/ui/Toast1.h"

namespace vek {

namespace {

void request(int cmd, Callback handler) {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", cmd);
    shareVekMgr().sendMsgFromQul(request, std::move(handler));
}

void show(const Ref<Node>& node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

Ref<ZhaoCaiJinBaoLayer> ZhaoCaiJinBaoLayer::create() { return makeScreen<ZhaoCaiJinBaoLayer>(); }

void ZhaoCaiJinBaoLayer::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("times", times);
    b.member("gold", gold);
    b.member("money", money);
    b.member("btnLook", btnLook);
    b.member("tishiNode", tishiNode);
    b.member("picGold", picGold);
    b.member("picMoney", picMoney);
    b.member("tubiao", tubiao);
    b.member("picBackground", picBackground);
    b.handler("onLookVip", &ZhaoCaiJinBaoLayer::onLookVip);
    b.handler("onCancel", &ZhaoCaiJinBaoLayer::onCancel);
}

void ZhaoCaiJinBaoLayer::init() {
    CCBReaderLoad(kLayout);
    request(CMD, register_(this, &ZhaoCaiJinBaoLayer::requestCallback));
}

void ZhaoCaiJinBaoLayer::requestCallback(const Args& args) {
    const ValueRef reply = args.value(2);
    // A reply without "result" reads as -1 and counts as refused; info_ then keeps what it had.
    if (reply["result"].asInt(-1) != 0) return;
    info_ = chong::readBowlInfo(reply);
    updateInfo();
}

void ZhaoCaiJinBaoLayer::updateInfo() {
    if (!info_) return;
    const bool uses = chong::bowlHasUses(*info_);
    if (times) times->setString(chong::bowlUsesText(*info_));
    if (gold) gold->setString(std::to_string(info_->gold));
    if (money) money->setString(std::to_string(info_->money));
    for (const Ref<Node>& node : {Ref<Node>(gold), Ref<Node>(money), picGold, picMoney, tubiao, picBackground}) {
        show(node, uses);
    }
    show(tishiNode, !uses);
    if (btnLook) btnLook->setTitle(uses ? chong::kTextBowlDraw : chong::kTextLookVip);
}

void ZhaoCaiJinBaoLayer::onLookVip(const Args&) {
    if (!info_) return;
    if (chong::bowlHasUses(*info_)) {
        request(ZHAO_CMD, register_(this, &ZhaoCaiJinBaoLayer::zcCallback));
        return;
    }
    // The hub's buttons go before the recharge window opens, and onCancel comes last because it
    // takes this layer off the scene.
    openScreen("MainUILayer.hideAllBtn");
    openScreen("ChongWindow", 11, kNoTag, true);
    onCancel();
}

void ZhaoCaiJinBaoLayer::zcCallback(const Args& args) {
    // The answer may come after the player has closed the layer; it is then dropped without a
    // toast.
    if (!isRunning()) return;
    const ValueRef reply = args.value(2);
    if (reply["result"].asInt(-1) != 0) {
        const std::string text = UtilTools::GB2312ToUTF8(reply["desp"].asString());
        if (!text.empty()) Toast1::createFromCCBI()->addWithStringAndFade(text);
        return;
    }
    // Read before info_ is replaced, since the reply's "money" already belongs to the next draw. A
    // bowl showing 500 with "baoji" 2 gives "获得500铜钱 X 2".
    const int shownCopper = info_ ? info_->money : 0;
    Toast1::createFromCCBI()->addWithStringAndFade(chong::bowlDrawToast(shownCopper, reply["baoji"].asInt(0)));
    info_ = chong::readBowlInfo(reply);
    updateInfo();
}

void ZhaoCaiJinBaoLayer::onCancel(const Args&) {
    // Keeps the object alive until this method returns, even if the parent held the last other
    // reference.
    const Ref<Node> keep = refOf(this);
    removeFromParentAndCleanup(true);
}

}  // namespace vek
