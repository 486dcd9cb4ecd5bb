/*
 * Lets the player choose a worn piece and advance it to its next tier. A tap turns a screen
 * position into a slot, and getSelGoodsInfo fills the areas for that slot from the goods records
 * and the cost tables. The advance button repeats the checks and sends the request; a good reply
 * starts an effect, and its end redraws the tab. curProp and oldProp hold screen positions while
 * selGoodsType holds a slot, with 0 for nothing chosen. initLayer has to run first, since it loads
 * the layout that binds the nodes.
 */
#include "forge/JinJieLayer.h"

#include <string>

#include "core/Openers.h"
#include "core/VekDefine.h"
#include "core/host/DataMap.h"
#include "core/host/StrokeLabel.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "forge/ForgeTabParts.h"
#include "forge/JinjieHelp.h"
#include "forge/QhWindow.h"
#include "host/engine/Actions.h"
#include "host/ui/Dialog2.h"
#include "package/EquipDetailLayer.h"
#include "package/GoodsIcon.h"
#include "package/PackageAttribute.h"
#include "package/PackageRules.h"

namespace vek {

namespace {

constexpr double kFontSize = 20;
constexpr double kCountBelow = 40;
constexpr int kPopupZOrder = 20;

PlayerData& playerData() { return shareVekMgr().getPlayerData(); }

std::string tableText(const std::string& key) { return shareVekMgr().getStringFromKey(key); }

Ref<StrokeLabel> label(const std::string& text) { return StrokeLabel::create(text, kPackageLabelFont, kFontSize); }

void setShown(const Ref<Node>& node, bool shown) {
    if (node) node->setVisible(shown);
}

void putIcon(const Ref<Node>& holder, int goodsId) {
    if (holder) replaceContent(holder, forgePieceIcon(goodsId));
}

void putName(const Ref<Node>& holder, int goodsId) {
    if (holder) replaceContent(holder, label(shareMap().getPropFromId(goodsId)["n"].asString()));
}

int copperHeld() { return playerData().gBase["money"].asInt(0); }

AdvanceTables advanceTables() {
    DataMap& data = shareMap();
    return AdvanceTables{data.getDataFormFile("jinjieLev.data"), data.getDataFormFile("jinjieSpecial.data"),
                         data.getDataFormFile("jinjieCommon.data"), data.getXiaofei()};
}

}  // namespace

Ref<JinJieLayer> JinJieLayer::create() { return makeScreen<JinJieLayer>(); }

// The strings have to match the names in the layout file. The eight slot buttons and holders are
// not bound here; slotButton and slotHolder look them up by name, such as "wp3Bg" for position 3.
void JinJieLayer::bindings(LayoutBindings& b) {
    b.member("manNode", manNode);
    b.member("nameLabel", nameLabel);
    b.member("plus5Sprite", plus5Sprite);
    b.member("plus10Sprite", plus10Sprite);
    b.member("plus15Sprite", plus15Sprite);
    b.member("txtJinjieBefore", txtJinjieBefore);
    b.member("txtJinjieAfter", txtJinjieAfter);
    b.member("picBeforeNode", picBeforeNode);
    b.member("txtBeforeNode", txtBeforeNode);
    b.member("picAfterNode", picAfterNode);
    b.member("txtAfterNode", txtAfterNode);
    b.member("clSpecialNode", clSpecialNode);
    b.member("txtSpecialNode", txtSpecialNode);
    b.member("clCommonNode", clCommonNode);
    b.member("txtCommonNode", txtCommonNode);
    b.member("txtMoney", txtMoney);
    b.member("btnJinjie", btnJinjie);
    b.handler("onBtnWp1", &JinJieLayer::onBtnWp1);
    b.handler("onBtnWp2", &JinJieLayer::onBtnWp2);
    b.handler("onBtnWp3", &JinJieLayer::onBtnWp3);
    b.handler("onBtnWp4", &JinJieLayer::onBtnWp4);
    b.handler("onBtnWp5", &JinJieLayer::onBtnWp5);
    b.handler("onBtnWp6", &JinJieLayer::onBtnWp6);
    b.handler("onBtnWp7", &JinJieLayer::onBtnWp7);
    b.handler("onBtnWp8", &JinJieLayer::onBtnWp8);
    b.handler("onBtnJinjie", &JinJieLayer::onBtnJinjie);
    b.handler("onBefore", &JinJieLayer::onBefore);
    b.handler("onAfter", &JinJieLayer::onAfter);
    b.handler("onSpecial", &JinJieLayer::onSpecial);
    b.handler("onCommon", &JinJieLayer::onCommon);
    b.handler("onBtnPlus5", &JinJieLayer::onBtnPlus5);
    b.handler("onBtnPlus10", &JinJieLayer::onBtnPlus10);
    b.handler("onBtnPlus15", &JinJieLayer::onBtnPlus15);
    b.handler("onHelp", &JinJieLayer::onHelp);
}

Ref<MenuItem> JinJieLayer::slotButton(int position) const {
    return getNodeAs<MenuItem>("wp" + std::to_string(position) + "Bg");
}

Ref<Node> JinJieLayer::slotHolder(int position) const { return getNode("wp" + std::to_string(position) + "Node"); }

std::optional<AdvanceCost> JinJieLayer::costOf(int slot, int goodsId) const {
    const ValueRef record = shareMap().getPropFromId(goodsId);
    return advanceCostOf(advanceTables(), slot, record["jie"].asInt(0), record["t"].asInt(0));
}

// Without a cost there are no material ids to count, so special and common keep the defaults of
// AdvanceHeld, while copper and role level are still filled in.
AdvanceHeld JinJieLayer::heldFor(const std::optional<AdvanceCost>& cost) {
    AdvanceHeld held;
    held.copper = copperHeld();
    held.roleLevel = playerData().gRole["lev"].asInt(0);
    if (cost) {
        held.special = playerData().getGoodsNumFromBag(cost->special);
        held.common = playerData().getGoodsNumFromBag(cost->common);
    }
    return held;
}

// ---------------------------------------------------------------------------------------------
// Set-up and redraws

void JinJieLayer::initLayer() {
    // Clearing both makes updatePlayer and getSelGoodsInfo build a new figure and glow for the
    // layout loaded below. The redraws come after the load because they need its nodes.
    player = nullptr;
    texiaoBtn = nullptr;
    isAction = false;
    CCBReaderLoad(kLayout);
    updateGoods();
    updatePlayer();
    updatePlus();
    if (nameLabel) nameLabel->setString(shownRoleName());
}

void JinJieLayer::updateGoods() {
    for (int slot = s_type_wuQi; slot <= s_type_jieZhi; ++slot) {
        const std::optional<PropBase> worn = wornPieceAt(slot);
        // The loop runs over slots, but the nodes are named by screen position, hence the
        // conversion.
        const Ref<Node> holder = slotHolder(wornSlotPosition(slot));
        if (!worn || !holder) continue;
        replaceContent(holder, forgePieceIcon(worn->i));
        const ValueRef record = shareMap().getPropFromId(worn->i);
        if (isTopTier(record["jie"].asInt(0), record["nextId"].asInt(0))) continue;
        const std::optional<AdvanceCost> cost = costOf(slot, worn->i);
        const SlotHint hint = slotHint(cost, heldFor(cost));
        if (hint != SlotHint::None) holder->addChild(Sprite::createWithSpriteFrameName(slotHintFrame(hint)));
    }
}

void JinJieLayer::updatePlayer() { dressFigure(player, manNode); }

void JinJieLayer::updatePlus() {
    // The counts are kept for the three set buttons, which hand them to the pop-up without
    // counting again.
    const SetCounts counts = lightSetBadges(plus5Sprite, plus10Sprite, plus15Sprite);
    plus5Count = counts.plus5;
    plus10Count = counts.plus10;
    plus15Count = counts.plus15;
}

// ---------------------------------------------------------------------------------------------
// The chosen piece

void JinJieLayer::onBtnWp(int position) {
    if (isAction) return;
    // The position is stored before selGoodsHighlight compares it with oldProp. A position with an
    // empty slot is highlighted too; only the areas differ.
    curProp = position;
    selGoodsHighlight();
    const int slot = wornSlotAtPosition(position);
    if (wornPieceAt(slot)) {
        getSelGoodsInfo(slot);
    } else {
        removeSelGoodsInfo();
    }
}

// The chosen button is the disabled one, which also keeps it from being tapped again. Going from
// position 2 to 5 enables wp2Bg and disables wp5Bg. On the first choice oldProp is 0, so "wp0Bg"
// is looked up, and the null check covers its absence. A refresh finds both positions equal and
// changes nothing.
void JinJieLayer::selGoodsHighlight() {
    if (curProp == oldProp) return;
    if (Ref<MenuItem> previous = slotButton(oldProp)) previous->setEnabled(true);
    if (Ref<MenuItem> button = slotButton(curProp)) button->setEnabled(false);
    oldProp = curProp;
}

bool JinJieLayer::chosenIsTop() const {
    const ValueRef record = shareMap().getPropFromId(selGoodsId);
    return isTopTier(record["jie"].asInt(0), record["nextId"].asInt(0));
}

// Works in stages: the current piece, its next tier, then the cost. The top-tier and no-cost
// returns empty the areas of the stages they skip, so no picture or price of the piece chosen
// before stays on show. An empty slot returns before anything changes; onBtnWp sends that case to
// removeSelGoodsInfo instead.
void JinJieLayer::getSelGoodsInfo(int slot) {
    const std::optional<PropBase> worn = wornPieceAt(slot);
    if (!worn) return;
    if (!texiaoBtn) {
        texiaoBtn = BtnAni::create();
        texiaoBtn->init();
        texiaoBtn->setScale(kGlowScale);
        if (btnJinjie) texiaoBtn->setPosition(btnJinjie->getPosition());
        addChild(texiaoBtn, 1);
    }
    // Hidden up front, so the two early returns below leave the glow off; only a cost that passes
    // advanceReady turns it back on.
    texiaoBtn->setVisible(false);

    selGoodsType = slot;
    selGoodsId = worn->i;
    setShown(txtJinjieBefore, false);
    putIcon(picBeforeNode, selGoodsId);
    putName(txtBeforeNode, selGoodsId);

    if (chosenIsTop()) {
        // txtJinjieAfter stands in the next-tier area whenever there is no next piece to show
        // there.
        setShown(txtJinjieAfter, true);
        emptyAfterAreas();
        return;
    }
    setShown(txtJinjieAfter, false);
    const int nextId = shareMap().getPropFromId(selGoodsId)["nextId"].asInt(0);
    putIcon(picAfterNode, nextId);
    putName(txtAfterNode, nextId);
    const std::optional<AdvanceCost> cost = costOf(slot, selGoodsId);
    if (!cost) {
        // No cost rows for this tier: nothing to pay shown, and no glow.
        emptyCostAreas();
        return;
    }
    showMaterial(clSpecialNode, txtSpecialNode, cost->special, cost->specialNeed);
    showMaterial(clCommonNode, txtCommonNode, cost->common, cost->commonNeed);
    if (txtMoney) txtMoney->setString(std::to_string(cost->copperNeed));
    _specialID = cost->special;
    _commonID = cost->common;
    texiaoBtn->setVisible(advanceReady(cost, heldFor(cost)));
}

void JinJieLayer::showMaterial(const Ref<Node>& icon, const Ref<Node>& name, int goodsId, int need) {
    if (icon) {
        replaceContent(icon, forgePieceIcon(goodsId));
        Ref<StrokeLabel> count = label(advanceCountText(playerData().getGoodsNumFromBag(goodsId), need));
        // The count is a second child of the holder, so it goes in after replaceContent has set
        // the picture; it sits 40 below the holder's origin.
        count->setPosition(0, -kCountBelow);
        icon->addChild(count);
    }
    putName(name, goodsId);
}

void JinJieLayer::emptyAfterAreas() {
    replaceContent(picAfterNode, nullptr);
    replaceContent(txtAfterNode, nullptr);
    emptyCostAreas();
}

void JinJieLayer::emptyCostAreas() {
    replaceContent(clSpecialNode, nullptr);
    replaceContent(txtSpecialNode, nullptr);
    replaceContent(clCommonNode, nullptr);
    replaceContent(txtCommonNode, nullptr);
    if (txtMoney) txtMoney->setString("");
}

// Setting selGoodsType to 0 makes onBtnJinjie, onBefore and onAfter return at once. selGoodsId
// keeps its old value, so it must not be used without checking the type first.
void JinJieLayer::removeSelGoodsInfo() {
    selGoodsType = 0;
    replaceContent(picBeforeNode, nullptr);
    replaceContent(txtBeforeNode, nullptr);
    emptyAfterAreas();
    setShown(txtJinjieBefore, true);
    setShown(txtJinjieAfter, true);
    if (texiaoBtn) texiaoBtn->setVisible(false);
}

// ---------------------------------------------------------------------------------------------
// Advancing

void JinJieLayer::onBtnJinjie(const Args&) {
    if (isAction || selGoodsType == 0) return;
    const std::optional<PropBase> worn = wornPieceAt(selGoodsType);
    if (!worn) return;
    // The cost is worked out from the piece worn now, not from the ids kept when it was chosen, so
    // a change since then is taken into account.
    const std::optional<AdvanceCost> cost = costOf(selGoodsType, worn->i);
    const ValueRef record = shareMap().getPropFromId(worn->i);
    const bool top = isTopTier(record["jie"].asInt(0), record["nextId"].asInt(0));
    switch (advanceCheck(top, cost, heldFor(cost))) {
        case AdvanceCheck::TopTier: packageToast(tableText("jinjie_top_level")); return;
        // Reads through cost, so advanceCheck may answer LevelShort only when a cost exists.
        case AdvanceCheck::LevelShort: packageToast(advanceLevelText(cost->level)); return;
        case AdvanceCheck::CopperShort: {
            Ref<Dialog2> dialog = Dialog2::createFromCCBI();
            dialog->setQulCallBack(register_(this, &JinJieLayer::onDialog2Sure));
            dialog->addWithString(tableText("dialog_money"));
            return;
        }
        case AdvanceCheck::MaterialShort: packageToast(tableText("jinjie_no_cl")); return;
        case AdvanceCheck::Send: break;
    }
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", JINJIE_CMD);
    // equipPos carries the slot, not the screen position held in curProp.
    VekMgr::addJsonInt(request, "equipPos", selGoodsType);
    shareVekMgr().sendMsgFromQul(request, register_(this, &JinJieLayer::onJinjieCallback));
}

void JinJieLayer::onJinjieCallback(const Args& args) {
    // A reply for a tab the enhancement tab replaced, or whose window closed, is dropped.
    if (!getParent() || !isRunning()) return;
    const ValueRef reply = args.value(2);
    // A reply without "result" reads as -1 and takes the failure path; only 0 is success. A
    // failure redraws at once, a success after the effect.
    if (reply["result"].asInt(-1) != 0) {
        toastReplyText(reply);
        refresh();
        return;
    }
    isAction = true;
    removeChildByTag(kEffectTag);
    Ref<Node> effect = Node::create();
    for (const char* layout : kEffectLayouts) {
        // A layout that fails to load is left out. The delay runs on the parent node, so
        // jinjieSuccess still comes when no part loaded.
        if (Ref<Node> part = UtilTools::loadCCBIFromFile(layout)) effect->addChild(part);
    }
    addChild(effect, kPopupZOrder, kEffectTag);
    // The timer belongs to the effect node: if that node were removed early, jinjieSuccess would
    // not run, and isAction would stay true and keep blocking taps.
    effect->runAction(Sequence::create(
        {DelayTime::create(kEffectSeconds), CallFunc::create(register_(this, &JinJieLayer::jinjieSuccess))}));
}

void JinJieLayer::jinjieSuccess(const Args&) {
    if (!isAction) return;
    removeChildByTag(kEffectTag);
    refresh();
    isAction = false;
}

// Redraws from the player data, not from the reply. getSelGoodsInfo runs last with the chosen slot
// and takes over the goods id now worn there, so after an advance the new tier becomes the current
// piece once the player data holds it.
void JinJieLayer::refresh() {
    updateGoods();
    updatePlayer();
    updatePlus();
    selGoodsHighlight();
    getSelGoodsInfo(selGoodsType);
}

void JinJieLayer::onDialog2Sure(const Args&) {
    // Closing the window takes this tab away with it; the extra reference keeps the object alive
    // until the method ends.
    Ref<JinJieLayer> keep = std::static_pointer_cast<JinJieLayer>(shared_from_this());
    if (Ref<QhWindow> window = getQhWindow()) window->onExit();
    openScreen("MainUILayer.onAddMoney");
}

// ---------------------------------------------------------------------------------------------
// The other areas, set pop-ups, help

void JinJieLayer::openDetail(int goodsId) {
    Ref<EquipDetailLayer> popup = EquipDetailLayer::create();
    popup->initLayer(goodsId, selGoodsType, Callback());
    addChild(popup, kPopupZOrder);
}

void JinJieLayer::onBefore(const Args&) {
    if (isAction || selGoodsType == 0) return;
    openDetail(selGoodsId);
}

void JinJieLayer::onAfter(const Args&) {
    if (isAction || selGoodsType == 0 || chosenIsTop()) return;
    openDetail(shareMap().getPropFromId(selGoodsId)["nextId"].asInt(0));
}

void JinJieLayer::openFind(const std::optional<int>& goodsId) {
    if (isAction || !goodsId) return;
    const Ref<Node> self = std::static_pointer_cast<Node>(shared_from_this());
    // A false result means the screen was not opened, so the player gets a toast instead of a tap
    // without effect.
    if (!openScreen("FindLayer", self, QhWindow::kRootWindowTag, *goodsId, playerData().getGoodsNumFromBag(*goodsId), false)) {
        toastFeatureClosed();
    }
}

void JinJieLayer::onSpecial(const Args&) { openFind(_specialID); }

void JinJieLayer::onCommon(const Args&) { openFind(_commonID); }

void JinJieLayer::onBtnPlus5(const Args&) {
    if (!isAction) openSetPopup(*this, 5, plus5Count);
}

void JinJieLayer::onBtnPlus10(const Args&) {
    if (!isAction) openSetPopup(*this, 10, plus10Count);
}

void JinJieLayer::onBtnPlus15(const Args&) {
    if (!isAction) openSetPopup(*this, 15, plus15Count);
}

void JinJieLayer::onHelp(const Args&) {
    if (isAction) return;
    Ref<JinjieHelp> help = JinjieHelp::create();
    // create has already run the frame's set-up; this call adds the text, so it has to come
    // second.
    help->init();
    addChild(help, kPopupZOrder);
}

}  // namespace vek
