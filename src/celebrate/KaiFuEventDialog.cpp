/*
 * Keeps an event's record and carries a row's claim from button to redraw. claim sends the request
 * with the row's position bound into the reply handler; onGetMsg shows the reply's text, and on
 * success passes the row to takeClaim and then drawRow, the two hooks a dialog class overrides.
 * Free helpers draw texts, goods and toasts, and a table shared through the runtime maps event ids
 * to dialog makers.
 */
#include "celebrate/KaiFuEventDialog.h"

#include "core/host/CColorUtil.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "core/widgets/BtnAniCell.h"
#include "host/base/Runtime.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Label.h"
#include "host/engine/MenuItem.h"
#include "host/ui/Toast1.h"
#include "host/ui/VekDialogLayer.h"

namespace vek {

namespace {

constexpr size_t kMaxDespBytes = 512;

struct KaiFuDialogMakers {
    std::map<int, KaiFuDialogMaker> makers;
};

}  // namespace

void toastKaiFuDesp(ValueRef reply) {
    const ValueRef desp = reply["desp"];
    // The cap counts GB2312 bytes before the conversion. A missing or non-string "desp" still
    // shows a toast, with empty text.
    const std::string text = desp.isString() ? desp.asString().substr(0, kMaxDespBytes) : "";
    Toast1::createFromCCBI()->addWithStringAndFade(UtilTools::GB2312ToUTF8(text));
}

void setKaiFuText(const Ref<Node>& node, const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(node.get())) label->setString(text);
}

void addKaiFuGoods(Node& parent, const std::vector<GoodsEntry>& goods, Point first, double step, const Callback& popupTips,
                   double scale) {
    for (size_t j = 0; j < goods.size(); ++j) {
        Ref<KaiFuGoodsCell> cell = KaiFuGoodsCell::create();
        cell->init(goods[j], popupTips);
        cell->setTouchPriority(kDialogTouchPriority);
        if (scale != 1) cell->setScale(scale);
        // With first.x 40 and step 75 the cells stand at 40, 115 and 190. The scale does not
        // shrink the step, so a caller that scales must pick a step to match.
        cell->setPosition({first.x + step * static_cast<double>(j), first.y});
        parent.addChild(cell);
    }
}

KaiFuEventDialog::KaiFuEventDialog() : tips_(*this) {}

void KaiFuEventDialog::init(ValueRef reply) { record_ = kaifu::eventRecordOf(reply); }

const kaifu::RewardRow* KaiFuEventDialog::row(int position) const {
    // Positions start at 1: with three rows, 1 to 3 map to indexes 0 to 2. The lower test must
    // stay, since 0 would pass the upper one and wrap the index.
    if (position < 1 || static_cast<size_t>(position) > record_.rows.size()) return nullptr;
    return &record_.rows[static_cast<size_t>(position) - 1];
}

void KaiFuEventDialog::claim(int position) {
    const kaifu::RewardRow* claimed = row(position);
    if (!claimed) return;
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", kClaimCommand);
    VekMgr::addJsonInt(request, "activitiesId", record_.activitiesId);
    VekMgr::addJsonInt(request, "oreder", claimed->orderId);
    ++inFlight_;
    shareVekMgr().sendMsgFromQul(request, register_(this, [position](KaiFuEventDialog& dialog, const Args& args) {
                                     dialog.onGetMsg(position, args);
                                 }));
}

void KaiFuEventDialog::onGetMsg(int position, const Args& args) {
    // onGetMsg is public, and the unsigned counter would wrap if it were lowered from 0.
    if (inFlight_ > 0) --inFlight_;
    const ValueRef reply = args.value(2);
    toastKaiFuDesp(reply);
    // A missing or non-integer "result" counts as a failure: the row keeps its state and its
    // button.
    if (!reply["result"].isInt() || reply["result"].asInt() != 0) return;
    // Checked again because init may have replaced the record while the claim was on its way.
    if (position < 1 || static_cast<size_t>(position) > record_.rows.size()) return;
    takeClaim(record_.rows[static_cast<size_t>(position) - 1], reply);
    drawRow(position);
}

void KaiFuEventDialog::takeClaim(kaifu::RewardRow& claimed, ValueRef) { claimed.status = 2; }

void KaiFuEventDialog::drawClaimButton(const Ref<Node>& button, int state) {
    if (!button) return;
    const kaifu::RowLook look = kaifu::rowLook(state);
    CColorUtil::addBtnGray(button);
    // A ControlButton takes both title and enabled state; a MenuItem takes the enabled state
    // alone.
    if (auto* control = dynamic_cast<ControlButton*>(button.get())) {
        control->setTitle(look.title);
        control->setEnabled(look.enabled);
    } else if (auto* item = dynamic_cast<MenuItem*>(button.get())) {
        item->setEnabled(look.enabled);
    }
    // Looking the glow up by tag lets repeated draws keep a single glow. On a 100 by 40 button it
    // stands at (50, 25).
    const Ref<Node> glow = button->getChildByTag(kGlowTag);
    if (look.glow && !glow) {
        Ref<BtnAniCell> cell = BtnAniCell::create();
        cell->init();
        const Size size = button->getContentSize();
        cell->setPosition({size.width / 2, size.height / 2 + kGlowRise});
        button->addChild(cell, 1, kGlowTag);
    } else if (!look.glow && glow) {
        glow->removeFromParentAndCleanup(true);
    }
}

void registerKaiFuDialog(int eventId, KaiFuDialogMaker maker) {
    rt().get<KaiFuDialogMakers>().makers[eventId] = std::move(maker);
}

Ref<KaiFuEventDialog> makeKaiFuDialog(int eventId) {
    const auto& makers = rt().get<KaiFuDialogMakers>().makers;
    const auto found = makers.find(eventId);
    // An empty maker counts as unregistered, since calling an empty std::function throws.
    if (found == makers.end() || !found->second) return nullptr;
    return found->second();
}

}  // namespace vek
