/*
 * Builds the slots and the art grid, then turns each tap into a model call and a redraw.
 * buildEditor runs after the layout is bound and fills the model and the cells in one order, so a
 * cell's index names the same art in both. selectKg marks a choice, and onSkill spends it on a
 * slot or empties that slot; both return without drawing when the model reports no change. The
 * hooks artChosen and schemeChanged fire once the model holds the new state.
 */
#include "fight/KfSlotEditor.h"

#include "core/GlobalData.h"
#include "core/PlayerProperty.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "fight/FightPrepFly.h"
#include "host/engine/Sprite.h"

namespace vek {

// Layout names count slots from 1 and the arrays from 0, so zsNode1 binds to KfBtnList[0].
template <class Base>
void KfSlotEditor<Base>::bindings(LayoutBindings& b) {
    Base::bindings(b);
    b.member("kfBg", kfBg);
    b.member("power", power);
    for (int n = 1; n <= 5; ++n) {
        b.member("zsNode" + std::to_string(n), KfBtnList[n - 1]);
        b.member("ani" + std::to_string(n), btnActList[n - 1]);
        b.member("zsName" + std::to_string(n), btnNameList[n - 1]);
    }
    b.handler("onSkill", &KfSlotEditor::onSkill);
}

template <class Base>
void KfSlotEditor<Base>::buildEditor(const SlotIds& scheme, int schemeNumber, KfOffer offer, bool openAtFirstRow) {
    // flag and kgData are set first because drawSlot reads them for the exhausted mark and the
    // name.
    flag = schemeNumber;
    kgData = shareMap().getDataFormFile("out.data");

    const std::vector<SkillBase> arts =
        offeredArts(shareVekMgr().getPlayerData().gOutKF, kgData, scheme, offer);
    std::vector<int> ids;
    for (const SkillBase& art : arts) ids.push_back(art._id);
    model_ = KfSchemeModel(scheme, ids);

    for (int n = 1; n <= 5; ++n) {
        if (btnActList[n - 1]) btnActList[n - 1]->setVisible(false);
        drawSlot(n, scheme[n - 1]);
    }

    const Size background = kfBg ? kfBg->getContentSize() : Size{};
    const KfGrid layout = kfGridFor(background, arts.size());
    grid_ = ScrollView::create(layout.view);
    grid_->setDirection(ScrollDirection::Vertical);
    grid_->setPosition(layout.origin);
    grid_->setContentSize({layout.view.width, layout.contentHeight});
    if (kfBg) kfBg->addChild(grid_);
    if (layout.scrolls && openAtFirstRow) grid_->setContentOffset(kfFirstRowOffset(layout));

    for (size_t i = 0; i < arts.size(); ++i) {
        Ref<ArenaKfCell> cell = ArenaKfCell::create();
        cell->init(scheme, kgData, arts[i], i);
        cell->setCallback(register_(this, &KfSlotEditor::selectKg));
        cell->setPosition(kfCellPosition(i, layout.contentHeight));
        grid_->addChild(cell);
        kfList.push_back(cell);
    }
    writePower();
}

template <class Base>
void KfSlotEditor<Base>::selectKg(const Args& args) {
    const int index = args.integer(1, -1);
    // The sign is checked before the cast, since -1, the fallback for a missing argument, would
    // turn into a huge unsigned value.
    if (index < 0 || !model_.choose(static_cast<size_t>(index))) return;
    artChosen();
    showHighlights(true);
    for (const Ref<ArenaKfCell>& cell : kfList) cell->setCellStatus(cell->index() == static_cast<size_t>(index));
}

// With art 7 in slot 1 and art 9 chosen, a tap on slot 1 yields slot 1, new 9, old 7: cell 9 is
// marked as used, cell 7 is freed unless another slot holds 7, and icon 9 flies in while icon 7
// rises.
template <class Base>
void KfSlotEditor<Base>::onSkill(const Args& args) {
    const Ref<Node> sender = args.as<Node>(2);
    if (!sender) return;
    const std::optional<KfSchemeModel::Change> change = model_.place(sender->getTag());
    if (!change) return;
    schemeChanged();
    drawSlot(change->slot, change->newId);

    Ref<ArenaKfCell> from;
    for (const Ref<ArenaKfCell>& cell : kfList) {
        const int id = cell->getKfId();
        cell->setCellIsUsing(model_.inScheme(id));
        if (id == change->newId) {
            cell->setCellStatus(false);
            if (!from) from = cell;
        }
    }
    const Ref<Node> slot = KfBtnList[change->slot - 1];
    // The flight needs a cell to start from; the rising copy needs only the slot, so it also works
    // for an art the grid does not offer.
    if (slot && from) flyIconCopy(*this, kfIconFrame(change->newId), *from, *slot, kFlySeconds);
    if (slot && change->oldId != 0) riseIconCopy(*this, kfIconFrame(change->oldId), *slot);

    showHighlights(false);
    writePower();
}

// Unbound highlights are skipped, so the answer is true when none is bound.
template <class Base>
bool KfSlotEditor<Base>::highlightsShown() const {
    for (const Ref<Node>& highlight : btnActList) {
        if (highlight && !highlight->isVisible()) return false;
    }
    return true;
}

template <class Base>
void KfSlotEditor<Base>::drawSlot(int slot, int artId) {
    const Ref<Node>& node = KfBtnList[slot - 1];
    const Ref<Label>& label = btnNameList[slot - 1];
    // The old icon goes first, so that a redraw does not stack two and an emptied slot ends bare.
    if (node) node->removeChildByTag(kSlotIconTag);
    if (artId == 0) {
        if (label) label->setString("");
        return;
    }
    if (node) {
        Ref<Sprite> icon = Sprite::createWithSpriteFrameName(kfIconFrame(artId));
        // Only scheme 3 carries the trial's exhausted mark, laid from the icon's lower left
        // corner.
        if (flag == 3 && kfExhausted(GlobalData::getInstance().getBroneData(), artId)) {
            Ref<Sprite> mark = Sprite::createWithSpriteFrameName(kExhaustFrame);
            mark->setAnchorPoint({0, 0});
            mark->setPosition(0, 0);
            icon->addChild(mark);
        }
        addCentred(*node, icon, kSlotIconTag);
    }
    if (label) label->setString(kfName(kgData, artId));
}

template <class Base>
void KfSlotEditor<Base>::showHighlights(bool shown) {
    for (const Ref<Node>& highlight : btnActList) {
        if (highlight) highlight->setVisible(shown);
    }
}

template <class Base>
void KfSlotEditor<Base>::writePower() {
    if (!power) return;
    const SlotIds& ids = model_.scheme();
    power->setString("战斗力：" + std::to_string(PlayerProperty::getInstance().getCurPower(ids)));
}

// The template bodies live in this source, so a further base class needs its own instantiation
// here to link.
template class KfSlotEditor<CCBICellBase>;
template class KfSlotEditor<CCBIDialogBase>;

}  // namespace vek
