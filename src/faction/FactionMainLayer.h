#pragma once
// The faction window: a shell with four tabs (home, members, activities, events). Each tab's
// page is made on the tab's first press and parked off screen, state and all, while another tab
// is shown. The home tab is this module's FactionFirstPaperLayer; the other three pages come
// from makers their own modules register (FactionPageMakers); until one is registered its tab
// shows an empty page and logs.
//
// Closing: the close button (while mainCity is 1) shows the hub's buttons and removes the
// shell; leaving the scene (a fight replaces it) only sets mainCity to 0 and stops listening.
// getFactionMain gives the shell last initialised while it stands; the slot holds it weakly.

#include <array>
#include <functional>
#include <optional>

#include "core/base/CCBIDialogBase.h"
#include "faction/FactionRules.h"

namespace vek {

class FactionFirstPaperLayer;
class FactionInfo;

// The makers of tabs 2 to 4 and of the own page's join-request dialog, registered by the
// modules that build them.
struct FactionPageMakers {
    std::function<Ref<Node>()> member;
    // (own page, faction name for display, level, members); the dialog goes on the own page.
    std::function<Ref<Node>(const Ref<FactionInfo>&, const std::string&, int, int)> apply;
    // (level, members) of the own faction as the home tab last had them, then the hint record.
    std::function<Ref<Node>(std::optional<int>, std::optional<int>, const ActivityHint&)> activity;
    std::function<Ref<Node>()> event;
};
FactionPageMakers& factionPageMakers();

class FactionMainLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "bangpai/c_grouplayer.ccbi";
    static constexpr const char* kHintLayout = "uiani/ani_btn1.ccbi";
    static constexpr int kRootTag = 200;
    static constexpr Point kParkedAt{-5000, 0};
    static constexpr Point kActivityPageAt{60, 50};
    static constexpr double kHintLift = 5;

    static Ref<FactionMainLayer> create();
    const char* kind() const override { return "FactionMainLayer"; }

    void init();
    void onFirstPaper(const Args& args = {});
    void onMember(const Args& args = {});
    void onActivity(const Args& args = {});
    void onEvent(const Args& args = {});
    using CCBIDialogBase::onExit;
    void onExit(const Args& args);
    void setFactionBtn();
    // args[1]: the hint record as a Value {"jinxiang", "baishanmen"}.
    void setBtnWarn(const Args& args);
    void setBtnDisable(int tab);
    int mainCity() const { return mainCity_; }

    // State others read.
    int currentTab() const { return tab_; }
    Ref<Node> page(int tab) const { return tab >= 1 && tab <= 4 ? slots_[tab] : nullptr; }
    Ref<Node> currentPage() const { return current_; }
    Ref<FactionFirstPaperLayer> home() const;
    const ActivityHint& hint() const { return hint_; }
    Ref<Node> tabButton(int tab) const;
    Ref<Node> hintNode() const { return btnAni; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void pressTab(int tab);
    Ref<Node> makePage(int tab);
    void sceneEventHandler(const Args& args);

    Ref<Node> mainBg;
    Ref<Node> firstPaperBtn;
    Ref<Node> memberBtn;
    Ref<Node> activityBtn;
    Ref<Node> eventBtn;
    Ref<Node> btnAni;

    std::array<Ref<Node>, 5> slots_;
    Ref<Node> current_;
    int tab_ = 0;
    int mainCity_ = 0;
    ActivityHint hint_;
    bool listening_ = false;
};

// The shell last initialised while it stands; when none was ever initialised, a new one
// (init) added to the running scene at z-order 11 under tag 200; null after the last one left.
Ref<FactionMainLayer> getFactionMain();

// The hint record as the own page hands it to the shell's hint callback.
Value hintValue(const ActivityHint& hint);

}  // namespace vek
