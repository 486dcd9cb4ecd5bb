/*
 * Fills the prompt from the goods records and the player's bag, then acts on its buttons. The two
 * derived classes hand their ids, tip and tag to the shared base. Tapping a good leads to the find
 * dialog, while confirming asks the server to use the goods. Only a successful reply runs the
 * opener's callback and closes the prompt.
 */
#include "xinfa/ShortagePrompt.h"

#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"
#include "meridian/MeridianShared.h"

namespace vek {

namespace {

int held(int goods) { return shareVekMgr().getPlayerData().getGoodsNumFromBag(goods); }

}  // namespace

ShortagePrompt::ShortagePrompt(std::array<int, 3> goods, std::string tip, int sceneTag)
    : goods_(goods), tipText_(std::move(tip)), sceneTag_(sceneTag) {}

// The ids are static constants, so they can be passed to the base before this object's own part is
// constructed.
ZhenqiPrompt::ZhenqiPrompt() : ShortagePrompt({goodsId1, goodsId2, goodsId3}, "真气不足，使用物品可获得真气！", 600) {}
Ref<ZhenqiPrompt> ZhenqiPrompt::create() { return makeScreen<ZhenqiPrompt>(); }

XinfaPrompt::XinfaPrompt() : ShortagePrompt({goodsId1, goodsId2, goodsId3}, "武魂不足，使用物品可获得武魂！", 700) {}
Ref<XinfaPrompt> XinfaPrompt::create() { return makeScreen<XinfaPrompt>(); }

void ShortagePrompt::bindings(LayoutBindings& b) {
    b.handler("onGoods1", &ShortagePrompt::onGoods1);
    b.handler("onGoods2", &ShortagePrompt::onGoods2);
    b.handler("onGoods3", &ShortagePrompt::onGoods3);
    b.handler("onSure", &ShortagePrompt::onSure);
    b.handler("onCancel", &ShortagePrompt::onCancel);
}

void ShortagePrompt::init(Callback refresh) {
    refresh_ = std::move(refresh);
    // The layout is loaded before updateInfo because the labels and sprites are looked up by name
    // in it.
    CCBReaderLoad(kLayout);
    updateInfo();
}

void ShortagePrompt::updateInfo() {
    if (auto tip = getNodeAs<Label>("tip")) tip->setString(tipText_);
    for (size_t i = 0; i < goods_.size(); ++i) {
        // Array index 0 fills "pic1", "name1" and "count1"; a node that is not found is skipped.
        const std::string n = std::to_string(i + 1);
        const ValueRef record = shareMap().getPropFromId(goods_[i]);
        if (auto pic = getNodeAs<Sprite>("pic" + n)) pic->setDisplayFrame(std::to_string(record["iconId"].asInt(0)) + ".png");
        if (auto name = getNodeAs<Label>("name" + n)) name->setString(record["n"].asString());
        if (auto count = getNodeAs<Label>("count" + n)) count->setString(std::to_string(held(goods_[i])));
    }
}

std::string ShortagePrompt::pidsText() const {
    return "[" + std::to_string(goods_[0]) + "," + std::to_string(goods_[1]) + "," + std::to_string(goods_[2]) + "]";
}

void ShortagePrompt::openFind(int index) {
    const int goods = goods_[static_cast<size_t>(index)];
    openScreen("FindLayer", std::static_pointer_cast<Node>(shared_from_this()), sceneTag_, goods, held(goods), false);
}

void ShortagePrompt::onGoods1(const Args&) { openFind(0); }
void ShortagePrompt::onGoods2(const Args&) { openFind(1); }
void ShortagePrompt::onGoods3(const Args&) { openFind(2); }

void ShortagePrompt::onSure(const Args&) {
    bool any = false;
    // One held good is enough to send, since the request names all three ids whatever their
    // counts; with none held, nothing is sent.
    for (int goods : goods_) any = any || held(goods) > 0;
    if (!any) {
        toastText(kNoGoods);
        return;
    }
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", USE_CMD);
    VekMgr::addJsonString(request, "pids", pidsText());
    shareVekMgr().sendMsgFromQul(request, register_(this, &ShortagePrompt::useCallBack));
}

void ShortagePrompt::useCallBack(const Args& args) {
    if (!isRunning()) return;  // closed while the request was out
    const ValueRef reply = args.value(2);
    // A reply without a result falls back to -1 and so counts as a failure, which leaves the
    // prompt open.
    if (reply["result"].asInt(-1) != 0) {
        const std::string text = serverText(reply);
        if (!text.empty()) toastText(text);
        return;
    }
    // Held until the end because the callback or removeFromParent may drop the last other
    // reference to this prompt.
    Ref<Node> keep = std::static_pointer_cast<Node>(shared_from_this());
    if (refresh_) refresh_();
    toastText(kUsed);
    removeFromParent();
}

void ShortagePrompt::onCancel(const Args&) { removeFromParent(); }

}  // namespace vek
