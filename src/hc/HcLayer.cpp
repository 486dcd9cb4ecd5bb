/*
 * Drives the synthesis panel from typed count to server reply. init picks a layout by the number
 * of materials and fills it from the shared record; onChangeNum keeps the fee in step with the
 * typed count. onHc checks the count and sends the request, and onHcData ends the wait, refreshes
 * the counts on success and shows the server's text.
 */
#include "hc/HcLayer.h"

#include <string>

#include "core/Openers.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "hc/HcRules.h"
#include "hc/HcWindow.h"
#include "host/base/Log.h"
#include "host/engine/Sprite.h"
#include "host/ui/Dialog2.h"
#include "package/GoodsIcon.h"

namespace vek {

namespace {

// Indexed by the number of materials less one, so a recipe of three loads the third layout.
const char* const kLayouts[] = {"person/c_hc1.ccbi", "person/c_hc2.ccbi", "person/c_hc3.ccbi", "person/c_hc4.ccbi"};

Ref<Sprite> iconOf(int iconId) { return Sprite::createWithSpriteFrameName(std::to_string(iconId) + ".png"); }

}  // namespace

Ref<HcLayer> HcLayer::create() { return makeScreen<HcLayer>(); }

void HcLayer::bindings(LayoutBindings& b) {
    b.member("wpNd", wpNd);
    // The layout names count from 1 and the arrays from 0: clNd1 goes to clNd[0].
    for (size_t i = 0; i < clNd.size(); ++i) {
        b.member("clNd" + std::to_string(i + 1), clNd[i]);
        b.member("ownTf" + std::to_string(i + 1), ownTf[i]);
    }
    b.member("numTf", numTf);
    b.member("costTf", costTf);
    b.handler("onMax", &HcLayer::onMax);
    b.handler("onHc", &HcLayer::onHc);
    b.handler("onCl", &HcLayer::onCl);
    b.handler("onCl2_1", &HcLayer::onCl2_1);
    b.handler("onCl2_2", &HcLayer::onCl2_2);
    b.handler("onCl3_1", &HcLayer::onCl3_1);
    b.handler("onCl3_2", &HcLayer::onCl3_2);
    b.handler("onCl3_3", &HcLayer::onCl3_3);
    b.handler("onCl4_1", &HcLayer::onCl4_1);
    b.handler("onCl4_2", &HcLayer::onCl4_2);
    b.handler("onCl4_3", &HcLayer::onCl4_3);
    b.handler("onCl4_4", &HcLayer::onCl4_4);
}

void HcLayer::init(const HcRecord& record, Callback callback) {
    const int size = record ? record->getMaterialSize() : 0;
    // Refusing here keeps the layout index in range. record_ stays null, which the other methods
    // check before they work on it.
    if (size < 1 || size > hcrules::kMaxMaterials) {
        logWarn("synthesis: no panel for a recipe of " + std::to_string(size) + " materials");
        return;
    }
    record_ = record;
    callback_ = std::move(callback);
    // The layout is loaded before anything is placed, because the members used below are bound to
    // its nodes.
    CCBReaderLoad(kLayouts[size - 1]);
    replaceContent(wpNd, iconOf(record_->imgId));
    for (int n = 1; n <= size; ++n) {
        const HcItemData::Material& m = *record_->getMaterial(n);
        const Ref<Node>& holder = clNd[static_cast<size_t>(n - 1)];
        replaceContent(holder, iconOf(m.imgId));
        // Materials of the fragment type get a badge, drawn above the icon by its z-order of 1.
        if (holder && m.t == hcrules::kFragmentType) {
            Ref<Sprite> badge = Sprite::createWithSpriteFrameName(kBadgeFrame);
            badge->setAnchorPoint({0, 0});
            badge->setPosition(6, 6);
            badge->setScale(0.5);
            holder->addChild(badge, 1, kBadgeTag);
        }
    }
    if (numTf) {
        numTf->setChangeTextForQul(register_(this, &HcLayer::onChangeNum));
        numTf->setRealString("1");
    }
    // Called directly so the fee for the starting count of 1 is shown without relying on the
    // input's own change callback.
    onChangeNum();
    updateView();
}

void HcLayer::onChangeNum(const Args&) {
    if (!record_ || !numTf || !costTf) return;
    const TypedCount typed = parseTypedCount(numTf->getRealString());
    // Text that is no number, such as an input emptied while typing, leaves the last fee standing.
    if (typed.kind == TypedCount::Kind::NotANumber) return;
    // A count too large or too small to hold is replaced by the cap with its sign, which feeText
    // then clamps to the shown limit.
    const long long count = typed.kind == TypedCount::Kind::Whole ? typed.value
                            : typed.kind == TypedCount::Kind::TooLarge ? hcrules::kFeeShownCap
                                                                        : -hcrules::kFeeShownCap;
    costTf->setString(hcrules::feeText(count, record_->yinbi));
}

// Draws the counts held in the record as owned/needed, such as 7/3; it does not read the bag, so
// call the record's update first when the bag has changed.
void HcLayer::updateView() {
    if (!record_) return;
    for (int n = 1; n <= record_->getMaterialSize(); ++n) {
        const HcItemData::Material& m = *record_->getMaterial(n);
        if (const Ref<Label>& label = ownTf[static_cast<size_t>(n - 1)])
            label->setString(std::to_string(m.own) + "/" + std::to_string(m.num));
    }
}

void HcLayer::onMax(const Args&) {
    if (!record_ || !numTf) return;
    // With nothing makeable this still enters 1, and onHc then refuses that count.
    numTf->setRealString(std::to_string(hcrules::panelMax(record_->getMaxNum())));
    onChangeNum();
}

void HcLayer::material(int n) {
    if (!record_) return;
    if (const HcItemData::Material* m = record_->getMaterial(n)) addFindLayer(m->id);
}

void HcLayer::addFindLayer(int goodsId) {
    // The bag count is read now rather than taken from the record, whose count dates from its last
    // update.
    openScreen("FindLayer", std::static_pointer_cast<HcLayer>(shared_from_this()), kRootWindowTag, goodsId,
               shareVekMgr().getPlayerData().getGoodsNumFromBag(goodsId), false);
}

void HcLayer::onHc(const Args&) {
    if (waiting_ || !record_ || !numTf) return;
    VekMgr& mgr = shareVekMgr();
    const TypedCount typed = parseTypedCount(numTf->getRealString());
    // The local check saves a request that cannot succeed; a value returned here is a text key,
    // and none means the typed count is whole and within the makeable count.
    if (const std::optional<std::string> refusal = hcrules::panelRefusal(typed, record_->getMaxNum())) {
        packageToast(mgr.getStringFromKey(*refusal));
        return;
    }
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", HC_CMD);
    VekMgr::addJsonInt(request, "goodsId", record_->getId());
    VekMgr::addJsonInt(request, "maxNum", typed.value);
    // Set before sending, so that a reply handled during the send would still end the wait.
    waiting_ = true;
    mgr.sendMsgFromQul(request, register_(this, &HcLayer::onHcData));
}

void HcLayer::onHcData(const Args& args) {
    // Cleared before the early return below, so no path through the reply leaves the button
    // blocked.
    waiting_ = false;
    if (!isRunning()) return;  // the panel closed while the request was out
    const ValueRef reply = args.value(2);
    // A reply without a result reads as -1 and so counts as a failure.
    if (reply["result"].asInt(-1) == 0) {
        if (callback_) callback_();
        // The rows may have been rebuilt with records of their own since this one was shown.
        record_->update();
        updateView();
    }
    const std::string desp = UtilTools::GB2312ToUTF8(reply["desp"].asString());
    // The copper refusal is recognised by its text, so the comparison must follow the conversion
    // to UTF-8. The prompt then takes the place of the toast.
    if (desp == hcrules::kCopperText) {
        Ref<Dialog2> dialog = Dialog2::createFromCCBI();
        dialog->setQulCallBack(register_(this, &HcLayer::onDialog2Sure));
        dialog->addWithString(shareVekMgr().getStringFromKey("dialog_money"));
        return;
    }
    packageToast(desp);
}

void HcLayer::onDialog2Sure(const Args&) {
    // The synthesis window is closed first, if one is open, so the copper screen does not open
    // over it.
    if (Ref<HcWindow> window = getHcWindow()) window->onExit(Args{});
    openScreen("MainUILayer.onAddMoney");
}

}  // namespace vek
