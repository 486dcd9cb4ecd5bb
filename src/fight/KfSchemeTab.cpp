/*
 * Passes the action button and slot changes on to the window's two functions, and moves the guide
 * on once an art is chosen.
 */
#include "fight/KfSchemeTab.h"

#include "core/host/VekMgr.h"
#include "core/host/GuideClick.h"

namespace vek {

void KfSchemeTab::bindings(LayoutBindings& b) {
    KfSlotEditor::bindings(b);
    b.handler("onFight", &KfSchemeTab::onFight);
}

void KfSchemeTab::onFight(const Args&) {
    // The local copy keeps the function alive even if the call destroys this tab.
    const Callback fight = sureFight;
    fight();
}

void KfSchemeTab::artChosen() {
    PlayerData& player = shareVekMgr().getPlayerData();
    if (player.gBase["sign"].asInt(0) != kGuideChooseArt) return;
    if (Ref<GuideClick> pointer = GuideClick::shareGuide(kGuidePlaceArt)) pointer->setIsForceGuide(true);
    player.setSign(kGuidePlaceArt);
}

void KfSchemeTab::schemeChanged() {
    const Callback report = changeScheme;
    report(slotIdsToValue(scheme()));
}

}  // namespace vek
