#pragma once
// What the two fight-preparation windows share: the window layout with its two tab buttons and
// title, exactly one tab shown at a time, and the lists the tabs hand up, kept so that edits
// survive a switch of tabs. The tab button of the shown tab is disabled and the other enabled.
//
// Layout "fightReady/c_fight_window.ccbi": members `skillBtn`, `goodsBtn`, `titleTxt`;
// callbacks `onSkill`, `onGoods`, `onExit`.

#include <optional>

#include "core/base/CCBIDialogBase.h"
#include "fight/KfSchemeModel.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Label.h"

namespace vek {

class BronzeReadyFightGoods;

class FightPrepWindow : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "fightReady/c_fight_window.ccbi";
    static constexpr int CHANGE_SCHEME = 260;

    // Layout callbacks.
    void onSkill(const Args& args = {});
    void onGoods(const Args& args = {});
    using CCBIDialogBase::onExit;
    virtual void onExit(const Args& args) = 0;

    // Handed to the tabs: each keeps position 1 of its packed list.
    void setKfScheme(const Args& args);
    void setMedicineScheme(const Args& args);
    void setAutoStatus(const Args& args);

    const std::optional<SlotIds>& getSkillScheme() const { return skillScheme; }
    const std::optional<SlotIds>& getMedicineScheme() const { return medicineScheme; }
    const std::optional<int>& getAutoStatus() const { return autoStatus; }
    const Ref<Node>& getCurShowLayer() const { return curShowLayer; }
    const Ref<ControlButton>& getSkillBtn() const { return skillBtn; }
    const Ref<ControlButton>& getGoodsBtn() const { return goodsBtn; }
    int getFlag() const { return flag; }

protected:
    static constexpr double kTabX = 130;
    static constexpr double kTabY = 40;

    void bindings(LayoutBindings& b) override;
    void loadWindow(const std::string& title);
    // The skill tab of the window, built on `skillScheme`.
    virtual Ref<Node> makeSkillTab() = 0;
    // The action both tabs call.
    virtual Callback fightFunction() = 0;
    virtual bool confirmsInsteadOfFight() const { return false; }
    void showTab(const Ref<Node>& tab);
    void close();

    Ref<ControlButton> skillBtn;
    Ref<ControlButton> goodsBtn;
    Ref<Label> titleTxt;
    Ref<Node> curShowLayer;
    std::optional<int> autoStatus;
    std::optional<SlotIds> medicineScheme;
    std::optional<SlotIds> skillScheme;
    int flag = 0;
};

}  // namespace vek
