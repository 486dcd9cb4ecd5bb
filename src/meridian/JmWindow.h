#pragma once
// The meridian window: the meridian tab (JmLayer) and the realm tab (JingJieLayer), one at a
// time under tag 10, each rebuilt from the current data when it is shown. The realm tab's
// button is hidden before main quest 1017.
//
// Openers it calls when it closes, unless in defeat mode: "MainUILayer.showAllBtn" and
// "MainUILayer.updateJingmai"; it dispatches "showMainBts" in every mode.

#include "core/base/CCBIDialogBase.h"
#include "host/engine/MenuItem.h"

namespace vek {

class JmWindow : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "person/b_window_jm.ccbi";
    static constexpr const char* kAtlas = "ui/ui_jingmai.plist";
    static constexpr int kRootWindowTag = 600;
    static constexpr int kTabTag = 10;
    static constexpr int kRealmQuest = 1017;
    enum class Tab { None, Meridians, Realms };

    static Ref<JmWindow> create();
    const char* kind() const override { return "JmWindow"; }

    // 1 shows the realm tab, anything else the meridian tab.
    void init(int tab = 0);
    void setIsDefeatLayer(bool defeat) { isDefeat_ = defeat; }
    bool isDefeatLayer() const { return isDefeat_; }

    void onJingMai(const Args& args = {});
    void onJingJie(const Args& args = {});
    void onExit(const Args& args = {});

    Tab shownTab() const { return shown_; }
    Ref<Node> tab() const { return getChildByTag(kTabTag); }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void showTab(Tab tab);

    Ref<MenuItem> btnJingMai;
    Ref<MenuItem> btnJingJie;
    Tab shown_ = Tab::None;
    bool isDefeat_ = false;
};

// The open meridian window; when none is open, a new one on the meridian tab, added to the
// running scene at z-order 11 under tag 600 (the hub's buttons untouched). Null without a
// running scene.
Ref<JmWindow> getJMWindow();
// The open meridian window, or null; makes none.
Ref<JmWindow> openJmWindow();

}  // namespace vek
