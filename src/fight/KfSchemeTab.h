#pragma once
// A slot editor shown as a tab of a fight-preparation window. The window makes it with new,
// calls init, then setSchemeFunc and setFightFunc, and adds it as its child. After every
// change the tab hands the scheme (a list of five art ids, position 1) to the scheme function;
// its action button calls the fight function without arguments. A tab sends no request.
// Choosing an art at guide mark 10002 shows the forced pointer of step 10003 and records it.

#include "fight/KfSlotEditor.h"

namespace vek {

class KfSchemeTab : public KfSlotEditor<CCBICellBase> {
public:
    static constexpr int kGuideChooseArt = 10002;
    static constexpr int kGuidePlaceArt = 10003;

    void setSchemeFunc(Callback function) { changeScheme = std::move(function); }
    void setFightFunc(Callback function) { sureFight = std::move(function); }

    // Layout callback of the action button.
    void onFight(const Args& args = {});

protected:
    void bindings(LayoutBindings& b) override;
    void artChosen() override;
    void schemeChanged() override;

    Callback changeScheme;
    Callback sureFight;
};

}  // namespace vek
