/*
 * Switches the tabs and keeps what they report. Each button callback flips the two buttons, builds
 * a fresh tab from the stored scheme and gives it to showTab, which replaces the one on screen.
 * Tabs send edits back through the registered setters, so the next tab built starts from the
 * latest lists.
 */
#include "fight/FightPrepWindow.h"

#include "fight/BronzeReadyFightGoods.h"

namespace vek {

void FightPrepWindow::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("skillBtn", skillBtn);
    b.member("goodsBtn", goodsBtn);
    b.member("titleTxt", titleTxt);
    b.handler("onSkill", &FightPrepWindow::onSkill);
    b.handler("onGoods", &FightPrepWindow::onGoods);
    b.handler("onExit", &FightPrepWindow::onExit);
}

void FightPrepWindow::loadWindow(const std::string& title) {
    CCBReaderLoad(kLayout);
    if (titleTxt) titleTxt->setString(title);
}

void FightPrepWindow::onSkill(const Args&) {
    if (skillBtn) skillBtn->setEnabled(false);
    if (goodsBtn) goodsBtn->setEnabled(true);
    showTab(makeSkillTab());
}

void FightPrepWindow::onGoods(const Args&) {
    if (skillBtn) skillBtn->setEnabled(true);
    if (goodsBtn) goodsBtn->setEnabled(false);
    Ref<BronzeReadyFightGoods> tab = BronzeReadyFightGoods::create();
    tab->setSchemeFunc(register_(this, &FightPrepWindow::setMedicineScheme));
    tab->init(medicineScheme, 0);
    tab->setFightFunc(fightFunction());
    if (confirmsInsteadOfFight()) tab->setSureBtnVisible();
    tab->setAutoFuc(register_(this, &FightPrepWindow::setAutoStatus));
    showTab(tab);
}

void FightPrepWindow::showTab(const Ref<Node>& tab) {
    if (curShowLayer) curShowLayer->removeFromParentAndCleanup(true);
    curShowLayer = tab;
    if (!tab) return;
    tab->setPosition(kTabX, kTabY);
    addChild(tab);
}

void FightPrepWindow::setKfScheme(const Args& args) {
    // When no slot ids can be read from position 1, the earlier list stays.
    if (auto ids = slotIdsFromValue(args.value(1))) skillScheme = ids;
}

void FightPrepWindow::setMedicineScheme(const Args& args) {
    if (auto ids = slotIdsFromValue(args.value(1))) medicineScheme = ids;
}

void FightPrepWindow::setAutoStatus(const Args& args) {
    // A 1 is kept as 1 and any other number as 0; without position 1 the status stays as it was,
    // possibly unset.
    if (args.has(1)) autoStatus = args.integer(1) == 1 ? 1 : 0;
}

void FightPrepWindow::close() {
    // The local reference keeps the window alive until this method returns, even if the parent
    // held the last other one.
    const Ref<Node> keep = refOf(static_cast<Node*>(this));
    removeFromParentAndCleanup(true);
}

}  // namespace vek
