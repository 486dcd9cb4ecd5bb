#pragma once
// The forge window (root-window tag 300): the enhancement tab (QiangHuaLayer, tag 100) and the
// tier-advance tab (tag 200), one at a time, each built anew when it is selected. The tier
// tab's button shows from quest 1028 in state 2 on. The tier tab is made by the maker its
// screens register with setTierTabMaker; until one is registered the window keeps the
// enhancement tab.
//
// Openers it calls when it closes, unless in defeat mode: "MainUILayer.showAllBtn" and
// "MainUILayer.updateDuanzhao"; it dispatches "showMainBts" in every mode.

#include <functional>
#include <optional>

#include "core/base/CCBIDialogBase.h"
#include "host/engine/MenuItem.h"

namespace vek {

class QhWindow : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "person/b_window_qh.ccbi";
    static constexpr int kRootWindowTag = 300;
    static constexpr int kEnhanceTabTag = 100;
    static constexpr int kAdvanceTabTag = 200;

    static Ref<QhWindow> create();
    const char* kind() const override { return "QhWindow"; }

    // Hint 1 the enhancement tab, 2 the tier tab; none or another value the enhancement tab.
    void init(std::optional<int> hint = std::nullopt);
    void setIsDefeatLayer(bool defeat) { isDefeatLayer = defeat; }
    bool getIsDefeatLayer() const { return isDefeatLayer; }

    void onQiangHua(const Args& args = {});
    void onJinJie(const Args& args = {});
    void onExit(const Args& args = {});
    void guideBack(const Args&) {}

    // The tab shown now (the child under tag 100 or 200).
    Ref<Node> shownTab() const;

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<MenuItem> btnQianghua;
    Ref<MenuItem> btnJinjie;
    bool isDefeatLayer = false;
};

// The forge window whose init ran last while it stands on a parent; null otherwise.
Ref<QhWindow> getQhWindow();

// Makes the tier-advance tab (new, then its initLayer); an empty maker takes it away.
using TierTabMaker = std::function<Ref<Node>()>;
void setTierTabMaker(TierTabMaker maker);

}  // namespace vek
