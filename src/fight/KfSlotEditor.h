#pragma once
// The screen side shared by the five skill-scheme slot editors: five slots in a row above a
// scrolling grid of the hero's learned arts, and a combat-power figure that follows every
// change. The player taps an art, then a slot, to put the art there; a tap on a filled slot
// while no art is chosen empties it. What changes is decided by KfSchemeModel; this class
// draws it.
//
// Layout members: `kfBg` (the grid background), `power`, and per slot n (1 to 5) the slot
// button `zsNode`n (tag n, callback `onSkill`) with its highlight `ani`n and name label
// `zsName`n. Tabs derive from KfSchemeTab, windows from KfSchemeWindow.

#include <array>
#include <vector>

#include "core/base/CCBICellBase.h"
#include "core/base/CCBIDialogBase.h"
#include "fight/ArenaKfCell.h"
#include "fight/KfSchemeModel.h"
#include "host/engine/Label.h"
#include "host/engine/ScrollView.h"

namespace vek {

template <class Base>
class KfSlotEditor : public Base {
public:
    static constexpr int KF_ID = 260;
    static constexpr int kSlotIconTag = 100;
    static constexpr double kFlySeconds = 0.3;
    static constexpr const char* kExhaustFrame = "sign_exhaust.png";

    // Layout callback of the five slot buttons: the sender (position 2) carries the slot number.
    void onSkill(const Args& args);
    // The cells' callback: the grid index at position 1.
    void selectKg(const Args& args);

    const SlotIds& scheme() const { return model_.scheme(); }
    std::optional<size_t> chosen() const { return model_.chosen(); }
    int schemeNumber() const { return flag; }
    const std::vector<Ref<ArenaKfCell>>& cells() const { return kfList; }
    const Ref<ScrollView>& grid() const { return grid_; }
    Ref<Node> slotNode(int slot) const { return slot >= 1 && slot <= 5 ? KfBtnList[slot - 1] : nullptr; }
    bool highlightsShown() const;

protected:
    void bindings(LayoutBindings& b) override;
    // After the layout is loaded: the slots, the grid and the power for `scheme`.
    void buildEditor(const SlotIds& scheme, int schemeNumber, KfOffer offer, bool openAtFirstRow);
    // Hooks of the tabs.
    virtual void artChosen() {}
    virtual void schemeChanged() {}

    int flag = 0;
    ValueRef kgData;
    Ref<Node> kfBg;
    Ref<Label> power;
    std::array<Ref<Node>, 5> KfBtnList;
    std::array<Ref<Node>, 5> btnActList;
    std::array<Ref<Label>, 5> btnNameList;

private:
    void drawSlot(int slot, int artId);
    void showHighlights(bool shown);
    void writePower();
    Ref<ArenaKfCell> cellOf(int artId) const;

    KfSchemeModel model_;
    std::vector<Ref<ArenaKfCell>> kfList;
    Ref<ScrollView> grid_;
};

extern template class KfSlotEditor<CCBICellBase>;
extern template class KfSlotEditor<CCBIDialogBase>;

}  // namespace vek
