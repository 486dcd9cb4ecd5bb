/*
 * Runs a tab where one of eight worn pieces is picked and its next enhancement step is shown, paid
 * for and requested from the server. A press stores the position, maps it to a worn slot and lets
 * getSelGoodsInfo() fill the selection fields, which the charm, enhance and material handlers then
 * read. The enhance button collects facts for enhanceCheck(), whose verdict leads to a toast, a
 * dialog or the request itself. The reply comes back through onQiangHuaCallback(), and redraw()
 * reads the worn pieces afresh, so no new level is worked out here. The layout has to be loaded
 * before the drawing methods run, as they work on the nodes it binds.
 */
#include "forge/QiangHuaLayer.h"

#include <string>
#include <vector>

#include "core/Openers.h"
#include "core/VekDefine.h"
#include "core/host/DataMap.h"
#include "core/host/StrokeLabel.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "core/widgets/QhPlusAni.h"
#include "forge/ForgeTabParts.h"
#include "forge/QhWindow.h"
#include "forge/QianghuaHelp.h"
#include "host/engine/ProgressTimer.h"
#include "host/engine/actions/ProgressFromTo.h"
#include "host/ui/Dialog2.h"
#include "host/ui/Dialog3.h"
#include "host/ui/Toast1.h"
#include "package/GoodsIcon.h"
#include "package/PackageAttribute.h"
#include "package/PackageRules.h"

namespace vek {

namespace {

constexpr const char* kDotFrame = "pic_dot.png";
constexpr const char* kLuckFrame = "rate_rw_2.png";
constexpr const char* kArrowFrame = "arrow4.png";
constexpr const char* kHaveBhfFlag = "m_qh_haveBhf";
constexpr const char* kNoBhfFlag = "m_qh_noBhf";
constexpr double kFontSize = 20;
constexpr double kRowGap = 30;
constexpr int kLevelTag = 2;

PlayerData& playerData() { return shareVekMgr().getPlayerData(); }

std::string tableText(const std::string& key) { return shareVekMgr().getStringFromKey(key); }

Ref<StrokeLabel> label(const std::string& text) { return StrokeLabel::create(text, kPackageLabelFont, kFontSize); }

// Bound fields may be null, so the redraws go through this guard instead of testing each label
// themselves.
void setText(const Ref<Label>& field, const std::string& text) {
    if (field) field->setString(text);
}

}  // namespace

Ref<QiangHuaLayer> QiangHuaLayer::create() { return makeScreen<QiangHuaLayer>(); }

// The strings are the names the layout is matched by, so a C++ field can be renamed freely while
// its string cannot. The eight onBtnWp handlers differ just in the position they pass to
// onBtnWp().
void QiangHuaLayer::bindings(LayoutBindings& b) {
    b.member("manNode", manNode);
    b.member("nameLabel", nameLabel);
    b.member("plus5Sprite", plus5Sprite);
    b.member("plus10Sprite", plus10Sprite);
    b.member("plus15Sprite", plus15Sprite);
    b.member("qhNode", qhNode);
    b.member("txtQh", txtQh);
    b.member("clNode", clNode);
    b.member("txtCl", txtCl);
    b.member("txtClNum", txtClNum);
    b.member("txtBhf", txtBhf);
    b.member("txtRate", txtRate);
    b.member("rateProgress", rateProgress);
    b.member("txtMoney", txtMoney);
    b.member("txtCgl", txtCgl);
    b.member("btnQh", btnQh);
    b.member("picNo", picNo);
    b.member("sxtsNum1Node", sxtsNum1Node);
    b.member("sxtsNum2Node", sxtsNum2Node);
    b.handler("onBtnWp1", &QiangHuaLayer::onBtnWp1);
    b.handler("onBtnWp2", &QiangHuaLayer::onBtnWp2);
    b.handler("onBtnWp3", &QiangHuaLayer::onBtnWp3);
    b.handler("onBtnWp4", &QiangHuaLayer::onBtnWp4);
    b.handler("onBtnWp5", &QiangHuaLayer::onBtnWp5);
    b.handler("onBtnWp6", &QiangHuaLayer::onBtnWp6);
    b.handler("onBtnWp7", &QiangHuaLayer::onBtnWp7);
    b.handler("onBtnWp8", &QiangHuaLayer::onBtnWp8);
    b.handler("onBtnBhf", &QiangHuaLayer::onBtnBhf);
    b.handler("onBtnQh", &QiangHuaLayer::onBtnQh);
    b.handler("onBtnPlus5", &QiangHuaLayer::onBtnPlus5);
    b.handler("onBtnPlus10", &QiangHuaLayer::onBtnPlus10);
    b.handler("onBtnPlus15", &QiangHuaLayer::onBtnPlus15);
    b.handler("onCL", &QiangHuaLayer::onCL);
    b.handler("onHelp", &QiangHuaLayer::onHelp);
}

// Node names are built from the screen position, not from the worn slot: position 3 gives "wp3Bg"
// here and "wp3Node" in slotHolder(). Callers holding a slot convert it with wornSlotPosition()
// first.
Ref<MenuItem> QiangHuaLayer::slotButton(int position) const {
    return getNodeAs<MenuItem>("wp" + std::to_string(position) + "Bg");
}

Ref<Node> QiangHuaLayer::slotHolder(int position) const { return getNode("wp" + std::to_string(position) + "Node"); }

// ---------------------------------------------------------------------------------------------
// Set-up and redraws

void QiangHuaLayer::initLayer() {
    qhFaild = false;
    player = nullptr;
    texiaoBtn = nullptr;
    CCBReaderLoad(kLayout);
    // The button's own title is kept because showFullLevel() overwrites it with kFullTitle and
    // getSelGoodsInfo() has to put it back. It must be read after the layout load, which binds
    // btnQh, and before any piece is selected.
    if (btnQh) enhanceTitle_ = btnQh->getTitle();
    updateGoods();
    updatePlayer();
    updatePlus();
    replaceContent(clNode, label(tableText("qh_cl_name")));
    replaceContent(txtBhf, label(tableText("qh_bhf_name")));
    setText(nameLabel, shownRoleName());
}

// Walks the slot constants from s_type_wuQi to s_type_jieZhi, so these must stay consecutive. The
// icon goes into the holder first; the dot and the level label are then added beside it as further
// children.
void QiangHuaLayer::updateGoods() {
    DataMap& data = shareMap();
    const int copper = playerData().gBase["money"].asInt(0);
    for (int slot = s_type_wuQi; slot <= s_type_jieZhi; ++slot) {
        const std::optional<PropBase> worn = wornPieceAt(slot);
        const Ref<Node> holder = slotHolder(wornSlotPosition(slot));
        if (!worn || !holder) continue;
        replaceContent(holder, forgePieceIcon(worn->i));
        const int level = enhanceLevelOf(worn->q);
        // Without a next step there is nothing to pay for, so a piece at the top level gets no
        // dot. The test uses the same stepAffordable() inputs as the glow on the enhance button,
        // which keeps the two hints in agreement.
        if (const std::optional<EnhanceStep> step = enhanceStepAt(data.getQiangHua(), level)) {
            const double factor = costFactorOf(data.getXiaofei(), data.getPropFromId(worn->i)["t"].asInt(0));
            if (stepAffordable(*step, factor, playerData().getGoodsNumFromBag(step->prop), copper)) {
                holder->addChild(Sprite::createWithSpriteFrameName(kDotFrame));
            }
        }
        if (level > 0) holder->addChild(label("+" + std::to_string(level)), 1, kLevelTag);
    }
}

void QiangHuaLayer::updatePlayer() { dressFigure(player, manNode); }

// One call both lights the badges and returns the counts. The counts are stored because the
// onBtnPlus handlers hand them to the set pop-ups later, so this must run again whenever levels
// may have changed.
void QiangHuaLayer::updatePlus() {
    const SetCounts counts = lightSetBadges(plus5Sprite, plus10Sprite, plus15Sprite);
    plus5Count = counts.plus5;
    plus10Count = counts.plus10;
    plus15Count = counts.plus15;
}

// ---------------------------------------------------------------------------------------------
// The selected piece

void QiangHuaLayer::onBtnWp(int position) {
    // curProp has to be set before selGoodsHighlight(), which compares it with oldProp to find the
    // button to release.
    curProp = position;
    selGoodsHighlight();
    const int slot = wornSlotAtPosition(position);
    if (wornPieceAt(slot)) {
        getSelGoodsInfo(slot);
    } else {
        removeSelGoodsInfo();
    }
}

// Disabling the chosen button marks it and stops a second press on it; the button chosen before is
// enabled again. Going from position 2 to 5 disables "wp5Bg" and enables "wp2Bg". When redraw()
// calls this with an unchanged selection it returns at once.
void QiangHuaLayer::selGoodsHighlight() {
    if (curProp == oldProp) return;
    if (Ref<MenuItem> button = slotButton(curProp)) button->setEnabled(false);
    if (Ref<MenuItem> previous = slotButton(oldProp)) previous->setEnabled(true);
    oldProp = curProp;
}

std::optional<EnhanceStep> QiangHuaLayer::selectedStep() const {
    return enhanceStepAt(shareMap().getQiangHua(), selGoodsLevel);
}

// Depends on selGoodsId alone: the piece's type "t" picks the factor by which costs are scaled.
// The id must therefore belong to the current selection before this is called.
double QiangHuaLayer::selectedFactor() const {
    DataMap& data = shareMap();
    return costFactorOf(data.getXiaofei(), data.getPropFromId(selGoodsId)["t"].asInt(0));
}

// Fills the panel for the piece worn in this slot, both on a press and after a server reply. An
// empty slot leaves everything as it was, so onBtnWp() sends that case to removeSelGoodsInfo()
// instead.
void QiangHuaLayer::getSelGoodsInfo(int slot) {
    const std::optional<PropBase> worn = wornPieceAt(slot);
    if (!worn) return;
    // The glow is made on the first selection and reused from then on. It is hidden before each
    // fill and shown again just when the step can be paid, so it stays hidden on the full-level
    // path.
    if (!texiaoBtn) {
        texiaoBtn = BtnAni::create();
        texiaoBtn->init();
        texiaoBtn->setScale(kGlowScale);
        if (btnQh) texiaoBtn->setPosition(btnQh->getPosition());
        addChild(texiaoBtn, 1);
    }
    texiaoBtn->setVisible(false);

    // These four fields come before the rest because selectedStep() reads selGoodsLevel and
    // selectedFactor() reads selGoodsId. Moving them down would price the new piece with the data
    // of the previous one.
    selGoodsType = slot;
    selGoodsId = worn->i;
    selGoodsLevel = enhanceLevelOf(worn->q);
    _curLucky = worn->l;

    const ValueRef record = shareMap().getPropFromId(selGoodsId);
    if (qhNode) {
        replaceContent(qhNode, forgePieceIcon(selGoodsId));
        if (selGoodsLevel > 0) qhNode->addChild(label("+" + std::to_string(selGoodsLevel)), 1, kLevelTag);
    }
    setText(txtQh, record["n"].asString());

    if (const std::optional<EnhanceStep> step = selectedStep()) {
        const double factor = selectedFactor();
        _clId = step->prop;
        showMaterial(*step, factor);
        // An armed charm does not carry over by itself. It is cleared, then armed again if qhFaild
        // is set and this step has a charm, which also uses up qhFaild. So after arming, sending
        // and getting a failed reply, the redraw shows the charm still armed with a fresh bag
        // count.
        if (bhfState) {
            bhfState = false;
            if (qhFaild && step->baohu != 0) {
                switchCharmOn(*step);
                qhFaild = false;
            } else {
                showCharmCaption(false);
            }
        } else {
            showCharmCaption(true);
        }
        _maxLucky = step->lucky;
        showLuck(_curLucky, _maxLucky);
        setText(txtMoney, std::to_string(stepNeed(*step, factor).copper));
        setText(txtCgl, successRateText(step->sucRate));
        texiaoBtn->setVisible(stepAffordable(*step, factor, playerData().getGoodsNumFromBag(step->prop),
                                             playerData().gBase["money"].asInt(0)));
        // Undoes what showFullLevel() did to the button and to picNo, for the case where a piece
        // at the top level was selected before this one.
        if (btnQh) {
            btnQh->setEnabled(true);
            btnQh->setTitle(enhanceTitle_);
        }
        if (picNo) picNo->setVisible(false);
    } else {
        showFullLevel();
    }
    showAttributes(selGoodsId, selGoodsLevel);
}

// The count reads held against needed, with the need already scaled by the factor, so it matches
// what stepAffordable() and the copper text are based on.
void QiangHuaLayer::showMaterial(const EnhanceStep& step, double factor) {
    if (clNode) replaceContent(clNode, forgePieceIcon(step.prop));
    setText(txtClNum, countText(playerData().getGoodsNumFromBag(step.prop), stepNeed(step, factor).material));
    setText(txtCl, shareMap().getPropFromId(step.prop)["n"].asString());
}

// A new bar is built on each call and run from 0 to the luck percentage in kLuckRunSeconds. The
// midpoint at x 0 with a change rate of 1 across and 0 upward makes it fill from the left edge to
// the right.
void QiangHuaLayer::showLuck(int luck, int maximum) {
    setText(txtRate, countText(luck, maximum));
    if (!rateProgress) return;
    Ref<ProgressTimer> bar = ProgressTimer::create(Sprite::createWithSpriteFrameName(kLuckFrame));
    bar->setType(ProgressType::Bar);
    bar->setMidpoint(Point{0, 0.5});
    bar->setBarChangeRate(Point{1, 0});
    bar->setPercentage(0);
    replaceContent(rateProgress, bar);
    bar->runAction(ProgressFromTo::create(kLuckRunSeconds, 0, luckPercent(luck, maximum)));
}

// Stands in for the cost part of the panel when there is no next step. Clearing bhfState matters
// as well as the texts, since the request and the reminder flags depend on it.
void QiangHuaLayer::showFullLevel() {
    replaceContent(clNode, nullptr);
    setText(txtClNum, "");
    setText(txtCl, "");
    bhfState = false;
    replaceContent(txtBhf, label(tableText("qh_bhf_name")));
    setText(txtRate, "");
    replaceContent(rateProgress, nullptr);
    setText(txtMoney, "");
    setText(txtCgl, "");
    if (btnQh) {
        btnQh->setEnabled(false);
        btnQh->setTitle(kFullTitle);
    }
    if (picNo) picNo->setVisible(true);
}

void QiangHuaLayer::showAttributes(int goodsId, int level) {
    // Pieces with no positive attribute, or more than two, show no rows at all.
    replaceContent(sxtsNum1Node, nullptr);
    replaceContent(sxtsNum2Node, nullptr);
    DataMap& data = shareMap();
    const ValueRef record = data.getPropFromId(goodsId);
    const ValueRef attr = record["attr"];
    const std::vector<int> rows = detailRows(attr);
    if (rows.empty()) return;
    const int tier = record["jie"].asInt(0);
    const int type = record["t"].asInt(0);
    // The right column and its arrow need a level to go to. At kMaxEnhanceLevel just the left
    // column, with the current values, is filled.
    const bool next = level < kMaxEnhanceLevel;
    if (next && sxtsNum2Node) sxtsNum2Node->addChild(Sprite::createWithSpriteFrameName(kArrowFrame));
    for (size_t row = 0; row < rows.size(); ++row) {
        const int base = attr[rows[row]].asInt(0);
        // Rows run downward from the node's origin, kRowGap apart: row 0 sits at 0 and row 1 at
        // -30.
        const double y = -kRowGap * static_cast<double>(row);
        if (sxtsNum1Node) {
            Ref<StrokeLabel> name = label(tableText(attrNameKey(rows[row])));
            name->setPosition(0, y);
            sxtsNum1Node->addChild(name);
            Ref<StrokeLabel> value = label(std::to_string(detailValue(base, level, tier, type, data.getPinjie(), data.getXiaoguo())));
            // Positions are label centres, so half of each width is added to leave 8 points
            // between the texts. A name 40 wide and a value 30 wide put the value's centre at 20 +
            // 15 + 8 = 43.
            value->setPosition(name->getContentSize().width / 2 + value->getContentSize().width / 2 + 8, y);
            sxtsNum1Node->addChild(value);
        }
        if (next && sxtsNum2Node) {
            Ref<StrokeLabel> value =
                label(std::to_string(detailValue(base, level + 1, tier, type, data.getPinjie(), data.getXiaoguo())));
            value->setPosition(40, y);
            sxtsNum2Node->addChild(value);
        }
    }
}

// Shows the panel as it is with nothing selected. The -1 in selGoodsId makes onBtnBhf(), onBtnQh()
// and onCL() return early, and the -1 in selGoodsType fails the range test in onBhfSure().
void QiangHuaLayer::removeSelGoodsInfo() {
    selGoodsType = -1;
    selGoodsId = -1;
    replaceContent(qhNode, nullptr);
    setText(txtQh, "");
    replaceContent(clNode, label(tableText("qh_cl_name")));
    setText(txtClNum, "");
    setText(txtCl, "");
    replaceContent(txtBhf, label(tableText("qh_bhf_name")));
    setText(txtRate, "");
    replaceContent(rateProgress, nullptr);
    setText(txtMoney, "");
    setText(txtCgl, "");
    replaceContent(sxtsNum1Node, nullptr);
    replaceContent(sxtsNum2Node, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Charm and enhancement

void QiangHuaLayer::switchCharmOn(const EnhanceStep& step) {
    // The count is shown against a need of 1, since one attempt asks for one charm. Having none in
    // the bag does not prevent arming; that question is left to enhanceCheck() when the enhance
    // button is pressed.
    if (txtBhf) {
        replaceContent(txtBhf, forgePieceIcon(step.baohu));
        Ref<StrokeLabel> count = label(countText(playerData().getGoodsNumFromBag(step.baohu), 1));
        count->setPosition(0, -40);
        txtBhf->addChild(count);
    }
    bhfState = true;
}

// The "+" tells the player that a charm can be added. It is placed 12 points past the caption's
// right edge, so a caption 60 wide puts it at x 42.
void QiangHuaLayer::showCharmCaption(bool withMark) {
    if (!txtBhf) return;
    Ref<StrokeLabel> caption = label(tableText("qh_bhf_name"));
    replaceContent(txtBhf, caption);
    if (!withMark) return;
    Ref<StrokeLabel> mark = label("+");
    mark->setPosition(caption->getContentSize().width / 2 + 12, 0);
    txtBhf->addChild(mark);
}

// Works as a toggle: an armed charm is taken off and the caption returns. Arming needs a next step
// whose baohu is not 0; without one the player gets a toast and the state stays off.
void QiangHuaLayer::onBtnBhf(const Args&) {
    if (selGoodsId <= 0) return;
    if (bhfState) {
        showCharmCaption(true);
        bhfState = false;
        return;
    }
    const std::optional<EnhanceStep> step = selectedStep();
    if (!step || step->baohu == 0) {
        packageToast(tableText("bhf_no_need"));
        return;
    }
    switchCharmOn(*step);
}

// Gathers everything the decision needs into EnhanceFacts and leaves the decision to
// enhanceCheck(), so this method just acts on the verdict. With no next step the material and
// charm facts keep their defaults.
void QiangHuaLayer::onBtnQh(const Args&) {
    if (selGoodsId <= 0) return;
    const std::optional<EnhanceStep> step = selectedStep();
    EnhanceFacts facts;
    facts.level = selGoodsLevel;
    facts.luck = _curLucky;
    facts.copper = playerData().gBase["money"].asInt(0);
    facts.gold = playerData().gBase["gold"].asInt(0);
    facts.factor = selectedFactor();
    facts.charmOn = bhfState;
    facts.haveBhfQuiet = shareVekMgr().getFlag(kHaveBhfFlag);
    facts.noBhfQuiet = shareVekMgr().getFlag(kNoBhfFlag);
    if (step) {
        facts.materialHeld = playerData().getGoodsNumFromBag(step->prop);
        facts.charmHeld = step->baohu > 0 ? playerData().getGoodsNumFromBag(step->baohu) : 0;
        facts.charmPrice = shareMap().getPropFromId(step->baohu)["g"].asInt(0);
    }
    const EnhanceCheck check = enhanceCheck(step, facts);
    switch (check) {
        case EnhanceCheck::MaxLevel:
        case EnhanceCheck::MaterialShort: packageToast(tableText(enhanceCheckKey(check))); break;
        case EnhanceCheck::CopperShort: {
            Ref<Dialog2> dialog = Dialog2::createFromCCBI();
            dialog->setQulCallBack(register_(this, &QiangHuaLayer::onDialog2Sure2));
            dialog->addWithString(tableText(enhanceCheckKey(check)));
            break;
        }
        case EnhanceCheck::AskWithCharm:
        case EnhanceCheck::AskWithoutCharm: ask(check); break;
        // With no question to ask, the same method that serves as the dialog's confirm callback is
        // called directly, so both ways send an identical request.
        case EnhanceCheck::Send: onBhfSure(); break;
    }
}

// Confirming sends the request, selecting flips the reminder flag and cancelling clears it. A flag
// ticked in the dialog therefore lasts if the player confirms, but is lost if the player cancels.
void QiangHuaLayer::ask(EnhanceCheck question) {
    Ref<Dialog3> dialog = Dialog3::createFromCCBI();
    dialog->setQulCallBack(register_(this, &QiangHuaLayer::onBhfSure), register_(this, &QiangHuaLayer::onBhfCancel),
                           register_(this, &QiangHuaLayer::onBhfSelect));
    dialog->addWithString(tableText(enhanceCheckKey(question)));
}

// The reminder flag of the question asked now: the one of the charm's current state.
void QiangHuaLayer::onBhfCancel(const Args&) { shareVekMgr().setFlag(bhfState ? kHaveBhfFlag : kNoBhfFlag, false); }

void QiangHuaLayer::onBhfSelect(const Args&) {
    const char* flag = bhfState ? kHaveBhfFlag : kNoBhfFlag;
    shareVekMgr().setFlag(flag, !shareVekMgr().getFlag(flag));
}

void QiangHuaLayer::onBhfSure(const Args&) {
    // Slots run from 1 to 8. The test stops the initial 0 and the -1 of an empty selection from
    // reaching the server.
    if (selGoodsType < 1 || selGoodsType > 8) return;
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", QIANGHUA_CMD);
    VekMgr::addJsonInt(request, "equipPos", selGoodsType);
    // The "baohu" key is present just when the charm is armed; its value is the goods id of the
    // charm for the selected step.
    if (bhfState) {
        if (const std::optional<EnhanceStep> step = selectedStep()) VekMgr::addJsonInt(request, "baohu", step->baohu);
    }
    shareVekMgr().sendMsgFromQul(request, register_(this, &QiangHuaLayer::onQiangHuaCallback));
}

void QiangHuaLayer::onQiangHuaCallback(const Args& args) {
    // A reply for a tab the tier tab replaced, or whose window closed, is dropped.
    if (!getParent() || !isRunning()) return;
    const ValueRef reply = args.value(2);
    // A reply without "result" reads as -1 and is handled as a failure.
    if (reply["result"].asInt(-1) == 0) {
        Ref<QhPlusAni> effect = QhPlusAni::create();
        effect->init();
        effect->setPosition(kEffectAt);
        addChild(effect, kPopupZOrder);
    } else {
        // The server text has to be converted before it is compared, because kNoCharmText is
        // matched as a UTF-8 string. That one text opens the recharge dialog, while other texts
        // are shown as a toast.
        const std::string text = UtilTools::GB2312ToUTF8(reply["desp"].asString());
        if (text == kNoCharmText) {
            Ref<Dialog2> dialog = Dialog2::createFromCCBI();
            dialog->setQulCallBack(register_(this, &QiangHuaLayer::onDialog2Sure));
            dialog->addWithString(tableText("dialog_gold"));
        } else {
            packageToast(text);
        }
        // Set for each non-zero result and before redraw(), because getSelGoodsInfo() looks at it
        // there to decide whether the armed charm is kept.
        qhFaild = true;
    }
    redraw();
}

// Level and luck are read again from the worn piece, so the player data must already hold the
// outcome when this runs. If the selected slot is empty by then, the detail panel is left alone.
void QiangHuaLayer::redraw() {
    updateGoods();
    updatePlus();
    selGoodsHighlight();
    if (wornPieceAt(selGoodsType)) getSelGoodsInfo(selGoodsType);
}

void QiangHuaLayer::closeWindowThen(const char* hubOpener) {
    // Closing the window can release the last outside reference to this tab while its own method
    // is still running. The local reference keeps the object alive until the next screen has been
    // opened.
    Ref<QiangHuaLayer> keep = std::static_pointer_cast<QiangHuaLayer>(shared_from_this());
    if (Ref<QhWindow> window = getQhWindow()) window->onExit();
    openScreen(hubOpener);
}

void QiangHuaLayer::onDialog2Sure(const Args&) { closeWindowThen("MainUILayer.onRecharge"); }

void QiangHuaLayer::onDialog2Sure2(const Args&) {
    // The copper screen opens from quest kCopperQuest on: at quest 1012 the player gets the toast
    // and the window stays open, at 1013 it closes and the screen opens.
    if (playerData().gBase["task"].asInt(0) < kCopperQuest) {
        toastFeatureClosed();
        return;
    }
    closeWindowThen("MainUILayer.onAddMoney");
}

// ---------------------------------------------------------------------------------------------
// Material source, set pop-ups, help

void QiangHuaLayer::onCL(const Args&) {
    // _clId is empty until a piece with a next step has been selected, so it is tested before
    // being dereferenced.
    if (selGoodsId <= 0 || !_clId) return;
    const Ref<Node> self = std::static_pointer_cast<Node>(shared_from_this());
    if (!openScreen("FindLayer", self, QhWindow::kRootWindowTag, *_clId, playerData().getGoodsNumFromBag(*_clId), false)) {
        toastFeatureClosed();
    }
}

void QiangHuaLayer::onBtnPlus5(const Args&) { openSetPopup(*this, 5, plus5Count); }

void QiangHuaLayer::onBtnPlus10(const Args&) { openSetPopup(*this, 10, plus10Count); }

void QiangHuaLayer::onBtnPlus15(const Args&) { openSetPopup(*this, 15, plus15Count); }

void QiangHuaLayer::onHelp(const Args&) {
    // create() has run the base dialog's set-up already; the separate init() adds the rule lines
    // and must follow it.
    Ref<QianghuaHelp> help = QianghuaHelp::create();
    help->init();
    addChild(help, kPopupZOrder);
}

}  // namespace vek
