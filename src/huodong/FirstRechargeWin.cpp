/*
 * Shows the goods of one reward tier at a time and either claims that tier or leads on to
 * recharging. init fixes the starting tier and the recharge-first mode from the pushed states,
 * then loads the catalogue, whose callback selects the starting tier; from there a change of tier
 * goes through selectTier to setInfo, which rebuilds the slots. The mode stays as init found it,
 * while setInfo reads the pushed states afresh to enable the claim button. Both a claim's reply
 * and the way to recharging close the window through onExit.
 */
#include "huodong/FirstRechargeWin.h"

#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/UtilTools.h"
#include "core/host/SpriteButton.h"
#include "core/host/VekMgr.h"
#include "core/widgets/KaiFuGoodsCell.h"
#include "core/widgets/TipsLayer.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Label.h"
#include "host/engine/MenuItem.h"
#include "host/engine/Sprite.h"
#include "host/ui/Toast1.h"

namespace vek {

namespace {

constexpr size_t kMaxDespBytes = 512;

// Tries both button types, since the layout's members are held as plain nodes; a null node or one
// of another type is left alone.
void setEnabled(const Ref<Node>& node, bool enabled) {
    if (auto* control = dynamic_cast<ControlButton*>(node.get())) control->setEnabled(enabled);
    if (auto* item = dynamic_cast<MenuItem*>(node.get())) item->setEnabled(enabled);
}

}  // namespace

Ref<FirstRechargeWin> FirstRechargeWin::create() { return makeScreen<FirstRechargeWin>(); }

void FirstRechargeWin::bindings(LayoutBindings& b) {
    b.member("btnFirst", btnFirst);
    b.member("btnSecond", btnSecond);
    b.member("btnThird", btnThird);
    b.member("btnChong", btnChong);
    // Layout names count from 1 and the arrays from 0, so "btn1" and "lbNum1" land in element 0.
    for (int n = 1; n <= kSlots; ++n) {
        b.member("btn" + std::to_string(n), slots_[static_cast<size_t>(n - 1)]);
        b.member("lbNum" + std::to_string(n), counts_[static_cast<size_t>(n - 1)]);
    }
    b.handler("onFirst", &FirstRechargeWin::onFirst);
    b.handler("onSecond", &FirstRechargeWin::onSecond);
    b.handler("onThird", &FirstRechargeWin::onThird);
    b.handler("onSure", &FirstRechargeWin::onSure);
    b.handler("onExit", &FirstRechargeWin::onExit);
}

void FirstRechargeWin::init() {
    CCBReaderLoad(kLayout);
    for (size_t i = 0; i < kSlots; ++i) {
        if (slots_[i]) slots_[i]->setVisible(false);
        if (counts_[i]) counts_[i]->setVisible(false);
    }
    // 0 matches no tier, so the first selectTier is not dropped as a repeat.
    selected_ = 0;
    const firstrecharge::WindowLook look = firstrecharge::windowLook(firstrecharge::pushedStates(), 0);
    startTier_ = look.startTier;
    rechargeFirst_ = look.rechargeFirst;
    // The title is set only here; setInfo later changes just whether the button is enabled.
    if (auto* button = dynamic_cast<ControlButton*>(btnChong.get())) button->setTitle(look.title);
    catalogue_ = ChongData::create();
    catalogue_->init(register_(this, [](FirstRechargeWin& window, const Args&) { window.selectTier(window.startTier_); }));
}

void FirstRechargeWin::onFirst(const Args&) { selectTier(1); }
void FirstRechargeWin::onSecond(const Args&) { selectTier(2); }
void FirstRechargeWin::onThird(const Args&) { selectTier(3); }

void FirstRechargeWin::selectTier(int tier) {
    if (tier == selected_) return;
    selected_ = tier;
    setEnabled(btnFirst, tier != 1);
    setEnabled(btnSecond, tier != 2);
    setEnabled(btnThird, tier != 3);
    setInfo();
}

void FirstRechargeWin::setInfo() {
    // Ids go back to 0, which longTouch takes as an empty slot, so a slot unused by this tier
    // cannot show the last tier's goods.
    goods_ = {};
    for (size_t i = 0; i < kSlots; ++i) {
        if (slots_[i]) slots_[i]->setVisible(false);
        if (counts_[i]) counts_[i]->setVisible(false);
    }
    const Callback begins[kSlots] = {register_(this, &FirstRechargeWin::longTouch1), register_(this, &FirstRechargeWin::longTouch2),
                                     register_(this, &FirstRechargeWin::longTouch3), register_(this, &FirstRechargeWin::longTouch4),
                                     register_(this, &FirstRechargeWin::longTouch5)};
    const Callback ends[kSlots] = {register_(this, &FirstRechargeWin::longTouchEnd1),
                                   register_(this, &FirstRechargeWin::longTouchEnd2),
                                   register_(this, &FirstRechargeWin::longTouchEnd3),
                                   register_(this, &FirstRechargeWin::longTouchEnd4),
                                   register_(this, &FirstRechargeWin::longTouchEnd5)};
    // A tier with 7 goods fills the 5 slots and drops the rest; one with 3 leaves slots 4 and 5
    // hidden.
    const int shown = catalogue_ ? std::min(kSlots, catalogue_->getShouSize(selected_)) : 0;
    for (int n = 1; n <= shown; ++n) {
        const std::optional<ChongData::Goods> entry = catalogue_->getShouByIndex(selected_, n);
        const Ref<Node>& slot = slots_[static_cast<size_t>(n - 1)];
        // The slot stays hidden with id 0, and later goods keep their own places.
        if (!entry || !slot) continue;
        goods_[static_cast<size_t>(n - 1)] = entry->id;
        const ValueRef prop = shareMap().getPropFromId(entry->id);
        Ref<Sprite> icon = Sprite::createWithSpriteFrameName(firstrecharge::slotIconFrame(entry->id, prop["iconId"].asInt(0)));
        if (isFragmentGoods(entry->id)) {
            Ref<Sprite> badge = Sprite::createWithSpriteFrameName(kFragmentBadge);
            badge->setScale(kBadgeScale);
            badge->setPosition({0, kBadgeRise});
            icon->addChild(badge);
        }
        icon->setScale(kIconScale);
        Ref<SpriteButton> press =
            SpriteButton::createByQul(icon, begins[n - 1], ends[n - 1], register_(this, &FirstRechargeWin::singleClick));
        press->setIsNeedSingleClick(false);
        // The slots outlive a change of tier, so the last tier's button has to go or the new one
        // would be stacked on it.
        if (Ref<Node> old = slot->getChildByTag(kSlotButtonTag)) old->removeFromParentAndCleanup(true);
        const Size size = slot->getContentSize();
        press->setPosition({size.width / 2, size.height / 2});
        slot->addChild(press, 0, kSlotButtonTag);
        slot->setVisible(true);
        if (const Ref<Node>& count = counts_[static_cast<size_t>(n - 1)]) {
            if (auto* label = dynamic_cast<Label*>(count.get())) label->setString(std::to_string(entry->num));
            count->setVisible(true);
        }
    }
    const firstrecharge::WindowLook look = firstrecharge::windowLook(firstrecharge::pushedStates(), selected_);
    // In recharge-first mode the button leads to recharging whatever the tier, so it is left as it
    // is.
    if (!rechargeFirst_) setEnabled(btnChong, look.mainEnabled);
}

void FirstRechargeWin::longTouch(int slot) {
    const int goodsId = goods_[static_cast<size_t>(slot - 1)];
    const Ref<Node>& holder = slots_[static_cast<size_t>(slot - 1)];
    // An id of 0 means an empty slot; an existing child with the slot's tag means its tooltip is
    // already up. Tags run from 102 for slot 1 to 106 for slot 5, so each longTouchEnd finds its
    // own.
    if (goodsId == 0 || !holder || getChildByTag(kTipsTagBase + slot)) return;
    Ref<TipsLayer> tips = TipsLayer::create();
    tips->init(goodsId);
    tips->setPosition(holder->getPosition());
    addChild(tips, 1, kTipsTagBase + slot);
}

void FirstRechargeWin::longTouchEnd(int slot) {
    if (Ref<Node> tips = getChildByTag(kTipsTagBase + slot)) tips->removeFromParentAndCleanup(true);
}

void FirstRechargeWin::singleClick(const Args&) {}

void FirstRechargeWin::onSure(const Args&) {
    if (rechargeFirst_) {
        onRecharge();
        return;
    }
    // Before the catalogue has come no tier is selected: there is nothing to claim.
    if (selected_ < 1 || selected_ > firstrecharge::kTiers) return;
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", COMM_FIRSTCHARGE);
    VekMgr::addJsonInt(request, "activitiesId", kEventId);
    VekMgr::addJsonInt(request, "oreder", selected_);
    // Sending does not close the window; callBackReceive does that when the reply comes.
    shareVekMgr().sendMsgFromQul(request, register_(this, &FirstRechargeWin::callBackReceive));
}

void FirstRechargeWin::callBackReceive(const Args& args) {
    // onExit takes the window out of its parent, which may hold the last reference; keep holds it
    // alive until this method returns.
    Ref<FirstRechargeWin> keep = std::static_pointer_cast<FirstRechargeWin>(shared_from_this());
    onExit();
    const ValueRef desp = args.value(2)["desp"];
    const std::string text = desp.isString() ? desp.asString().substr(0, kMaxDespBytes) : "";
    Toast1::createFromCCBI()->addWithStringAndFade(UtilTools::GB2312ToUTF8(text));
}

void FirstRechargeWin::onRecharge(const Args&) {
    Ref<FirstRechargeWin> keep = std::static_pointer_cast<FirstRechargeWin>(shared_from_this());
    // Closes first, so the MainUILayer calls in onExit come before the recharge opener rather than
    // after it.
    onExit();
    openScreen("MainUILayer.onRecharge");
}

void FirstRechargeWin::onExit(const Args&) {
    Ref<FirstRechargeWin> keep = std::static_pointer_cast<FirstRechargeWin>(shared_from_this());
    openScreen("MainUILayer.showAllBtn");
    openScreen("MainUILayer.handleFirstChargeBtn");
    openScreen("MainUILayer.setShouchongState", false);
    EventDispatcher::getInstance().dispatch(Event::showMainBts);
    removeFromParentAndCleanup(true);
}

}  // namespace vek
