/*
 * Draws the medicine tab and passes taps to the belt model. init builds the model from the bag and
 * the stored belt, then makes one cell per candidate in the same order, so a cell's index is also
 * its candidate's index. A tap on a cell selects in the model, and a tap on a slot edits the
 * model. The tab then reports the belt, redraws the slot and brings the cells into line. The
 * auto-refill switch runs beside this and does not touch the model.
 */
#include "fight/BronzeReadyFightGoods.h"

#include "core/GlobalData.h"
#include "core/VekDefine.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "fight/FightPrepFly.h"
#include "fight/FightPrepRules.h"
#include "host/engine/Sprite.h"
#include "host/engine/actions/MoveTo.h"

namespace vek {

namespace {

std::vector<std::pair<int, int>> drugsInBag(const PlayerData& player) {
    std::vector<std::pair<int, int>> drugs;
    for (int position = 0; position < player.getBagSize(); ++position) {
        const int id = player.getGoodsIdFromBagPos(position);
        if (shareMap().getPropFromId(id)["t"].asInt(0) != s_type_drug) continue;
        // Units are asked for by id, not by position, so a drug lying in two bag positions is
        // listed twice; beltCandidates keeps the first entry.
        drugs.emplace_back(id, player.getGoodsNumFromBag(id));
    }
    return drugs;
}

SlotIds storedBelt(const PlayerData& player) {
    SlotIds belt{};
    for (int i = 0; i < 5; ++i) belt[i] = player.getBeltIdByIndex(i);
    return belt;
}

// The reply to the tab's own 38: the cache keeps the accepted flag; nothing is rebuilt.
Callback recordAutoAdd(int isAutoAdd) {
    // The flag is captured by value and the tab is not captured at all, so the reply records what
    // was sent even if the player has toggled again or the tab is gone.
    return Callback([isAutoAdd](const Args& args) {
        if (saveAccepted(args.value(2))) GlobalData::getInstance().getBase2Data().isAutoAdd = isAutoAdd;
    });
}

}  // namespace

Ref<BronzeReadyFightGoods> BronzeReadyFightGoods::create() { return makeScreen<BronzeReadyFightGoods>(); }

void BronzeReadyFightGoods::bindings(LayoutBindings& b) {
    CCBICellBase::bindings(b);
    b.member("kfBg", kfBg);
    b.member("autoBtn", autoBtn);
    b.member("sureBtn", sureBtn);
    b.member("fightBtn", fightBtn);
    b.member("btnAni", btnAni);
    for (int n = 1; n <= 5; ++n) {
        b.member("zsNode" + std::to_string(n), slots_[n - 1]);
        b.member("ani" + std::to_string(n), highlights_[n - 1]);
        b.member("zsName" + std::to_string(n), names_[n - 1]);
    }
    b.handler("onSkill", &BronzeReadyFightGoods::onSkill);
    b.handler("onAuto", &BronzeReadyFightGoods::onAuto);
    b.handler("onFight", &BronzeReadyFightGoods::onFight);
    b.handler("onSure", &BronzeReadyFightGoods::onSure);
}

void BronzeReadyFightGoods::init(const std::optional<SlotIds>& belt, int clickCount) {
    CCBReaderLoad(kLayout);
    clickCount_ = clickCount;
    const PlayerData& player = shareVekMgr().getPlayerData();
    // A given belt fills the slots, but the stored belt still counts towards the units, since its
    // drugs are not in the bag numbers.
    model_.emplace(drugsInBag(player), storedBelt(player), belt);

    const std::vector<BeltCandidate>& candidates = model_->candidates();
    // The grid depends on the number of candidates, hidden ones included, so the model has to
    // exist first.
    const KfGrid layout = kfGridFor(kfBg ? kfBg->getContentSize() : Size{}, candidates.size());
    contentHeight_ = layout.contentHeight;
    list_ = ScrollView::create(layout.view);
    list_->setDirection(ScrollDirection::Vertical);
    list_->setPosition(layout.origin);
    list_->setContentSize({layout.view.width, layout.contentHeight});
    if (kfBg) kfBg->addChild(list_);
    if (layout.scrolls) list_->setContentOffset(kfFirstRowOffset(layout));
    for (size_t i = 0; i < candidates.size(); ++i) {
        Ref<BronzeFightGoodsCell> cell = BronzeFightGoodsCell::create();
        cell->init(candidates[i], i);
        cell->setCallback(register_(this, &BronzeReadyFightGoods::selectGoods));
        // A hidden candidate's number may be 0 or equal a neighbour's, so its cell waits at its
        // place in the full list instead.
        cell->setPosition(homeOf(candidates[i].shown ? candidates[i].position : static_cast<int>(i) + 1));
        list_->addChild(cell);
        cells_.push_back(cell);
    }

    showHighlights(false);
    for (int n = 1; n <= 5; ++n) drawSlot(n, model_->belt()[n - 1]);
    flyTime_ = kFlySeconds;
    report();

    // A cached value other than 1 counts as off, which keeps isAuto_ at 0 or 1 for the toggle.
    isAuto_ = GlobalData::getInstance().getBase2Data().isAutoAdd == 1 ? 1 : 0;
    showAutoTick();
}

void BronzeReadyFightGoods::setSureBtnVisible() {
    if (sureBtn) sureBtn->setVisible(true);
    if (fightBtn) fightBtn->removeFromParentAndCleanup(true);
    if (btnAni) btnAni->removeFromParentAndCleanup(true);
}

void BronzeReadyFightGoods::selectGoods(const Args& args) {
    // A missing index reads as -1 and leaves the present selection alone.
    const int index = args.integer(1, -1);
    if (!model_ || index < 0 || !model_->select(static_cast<size_t>(index))) return;
    showHighlights(true);
    // One pass lights the chosen cell and clears the one chosen before.
    for (const Ref<BronzeFightGoodsCell>& cell : cells_) cell->setCellStatus(cell->index() == static_cast<size_t>(index));
}

void BronzeReadyFightGoods::onSkill(const Args& args) {
    const Ref<Node> sender = args.as<Node>(2);
    if (!model_ || !sender) return;
    // The sender's tag is the slot number; the model refuses numbers outside 1 to 5, which
    // protects the array accesses below.
    const std::optional<BronzeReadyFightBelt::Edit> edit = model_->editSlot(sender->getTag());
    if (!edit) return;
    report();
    drawSlot(edit->slot, edit->newId);
    syncCells();
    const Ref<Node>& slot = slots_[edit->slot - 1];
    // The flight starts from the cell the drug came from. That cell may have just been hidden by
    // syncCells when its last unit went, but it stays in cells_, so the reference holds. Replacing
    // a drug runs both animations, while emptying a slot runs just the rising one.
    if (slot && edit->newId != 0 && flyTime_ != 0 && edit->from) {
        flyIconCopy(*this, beltIconFrame(edit->newId), *cells_[*edit->from], *slot, flyTime_);
    }
    if (slot && edit->oldId != 0) riseIconCopy(*this, beltIconFrame(edit->oldId), *slot);
    showHighlights(false);
    for (const Ref<BronzeFightGoodsCell>& cell : cells_) cell->setCellStatus(false);
}

void BronzeReadyFightGoods::onAuto(const Args&) {
    isAuto_ = isAuto_ == 1 ? 0 : 1;
    showAutoTick();
    const Callback told = autoFunc_;
    told(isAuto_);
    // With click count 0, the first press sends its new flag and sets the count to 1; a second
    // press changes the tick and tells autoFunc_ but sends nothing from here.
    if (clickCount_ == 0) {
        shareVekMgr().sendMsgFromQul(autoAddRequest(isAuto_), recordAutoAdd(isAuto_));
        clickCount_ = 1;
    }
}

void BronzeReadyFightGoods::onFight(const Args&) {
    const Callback fight = fight_;
    fight();
}

void BronzeReadyFightGoods::onSure(const Args&) { onFight(); }

// Highlights missing from the layout are skipped, so the answer is true if none of the five exist.
bool BronzeReadyFightGoods::highlightsShown() const {
    for (const Ref<Node>& highlight : highlights_) {
        if (highlight && !highlight->isVisible()) return false;
    }
    return true;
}

void BronzeReadyFightGoods::drawSlot(int slot, int goodsId) {
    const Ref<Node>& node = slots_[slot - 1];
    const Ref<Label>& label = names_[slot - 1];
    // The old icon goes first, so a slot holds at most one icon under this tag and an emptied slot
    // holds none.
    if (node) node->removeChildByTag(kSlotIconTag);
    if (goodsId == 0) {
        if (label) label->setString("");
        return;
    }
    if (node) addCentred(*node, Sprite::createWithSpriteFrameName(beltIconFrame(goodsId)), kSlotIconTag);
    if (label) label->setString(beltGoodsName(goodsId));
}

void BronzeReadyFightGoods::showHighlights(bool shown) {
    for (const Ref<Node>& highlight : highlights_) {
        if (highlight) highlight->setVisible(shown);
    }
}

// Carries the model's counts, visibility and positions over to the cells, and animates only those
// whose number changed.
void BronzeReadyFightGoods::syncCells() {
    const std::vector<BeltCandidate>& candidates = model_->candidates();
    for (size_t i = 0; i < cells_.size() && i < candidates.size(); ++i) {
        const BeltCandidate& c = candidates[i];
        const Ref<BronzeFightGoodsCell>& cell = cells_[i];
        cell->setCount(c.count);
        cell->setCellIsUsing(!c.shown);
        if (cell->getPositionFlag() == c.position) continue;
        cell->setPositionFlag(c.position);
        // Number 0 is no grid place: the first candidate drops from 1 to 0 when it hides. The flag
        // is stored before this test, so its return to 1 is seen as a change and moves it home.
        if (c.position == 0) continue;
        // An unfinished move would pull the cell towards its former place while the new one runs.
        cell->stopActionByTag(kMoveActionTag);
        Ref<Action> move = MoveTo::create(kCloseUpSeconds, homeOf(c.position));
        move->setTag(kMoveActionTag);
        cell->runAction(move);
    }
}

void BronzeReadyFightGoods::showAutoTick() {
    if (!autoBtn) return;
    const bool shown = autoBtn->getChildByTag(kAutoTickTag) != nullptr;
    // The tick on the button is compared with the flag, so repeated calls do not stack ticks.
    if (shown == (isAuto_ == 1)) return;
    if (isAuto_ == 1) {
        addCentred(*autoBtn, Sprite::createWithSpriteFrameName(kAutoTickFrame), kAutoTickTag);
    } else {
        autoBtn->removeChildByTag(kAutoTickTag);
    }
}

void BronzeReadyFightGoods::report() {
    const Callback report = changeScheme_;
    report(slotIdsToValue(model_->belt()));
}

Point BronzeReadyFightGoods::homeOf(int number) const {
    // Numbers below 1 use the first place; without this, 0 - 1 would wrap to a huge index in
    // size_t.
    return kfCellPosition(static_cast<size_t>(number > 0 ? number - 1 : 0), contentHeight_);
}

}  // namespace vek
