#pragma once
// The daily helper: one request (350) brings the day's events, tasks and special rewards; the
// events tab and the tasks tab are built from that reply the first time each is shown and kept
// until the window closes. The time-limited tab's data is parsed, its button hidden.
//
// Openers it calls: "MainUILayer.hideAllBtn" and "MainUILayer.showAllBtn" (its close and the
// joins), the join and go-to screens by name (DailyRules.h) and "MainUILayer.onAddMoney".

#include <memory>

#include "core/base/CCBIDialogBase.h"
#include "host/engine/MenuItem.h"
#include "huodong/DailyData.h"
#include "huodong/DailyRules.h"

namespace vek {

class RichangLayer;
class MeiriLayer;
class TimeLimitsLayer;

class DailyActivity : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "letter/c_activity.ccbi";
    static constexpr int CMD = 350;
    static constexpr int RICHANG_ISMUST = 0;
    static constexpr Point kParked{2000, 0};

    static Ref<DailyActivity> create();
    const char* kind() const override { return "DailyActivity"; }

    void init();
    void sendRequestRC();
    void rcCallBack(const Args& args);
    void onRichang(const Args& args = {});
    void onMeiri(const Args& args = {});
    void onTime(const Args& args = {});
    void onExit(const Args& args = {});

    // The parsed reply; null before it has come.
    const std::shared_ptr<RiChangData>& rcData() const { return rcData_; }
    const std::shared_ptr<MeiriData>& mrData() const { return mrData_; }
    const std::shared_ptr<TimeLimitsData>& timeLimit() const { return timeLimit_; }
    const Ref<RichangLayer>& rcLayer() const { return rcLayer_; }
    const Ref<MeiriLayer>& mrLayer() const { return mrLayer_; }

    // The events tab's join of an event type: the screen opens, the helper closes and the hub's
    // buttons end hidden; a type outside the table (or a screen not there) opens nothing and
    // the helper closes with the buttons shown.
    void join(int type);
    // The time-limited tab's join: only the contest (14), the buttons not hidden first.
    void joinTimeLimited(int type);
    // A task's go-to: the helper closes, then the task's screen or stage.
    void goTo(int type);

    // Leads to where a route says (the join and go-to tables): true when a screen opened or the
    // route needs none.
    static bool follow(const daily::Route& route);

protected:
    void bindings(LayoutBindings& b) override;

private:
    void showTab(int tab);

    Ref<MenuItem> richangBtn;
    Ref<MenuItem> meiriBtn;
    Ref<MenuItem> timeBtn;

    std::shared_ptr<RiChangData> rcData_;
    std::shared_ptr<MeiriData> mrData_;
    std::shared_ptr<TimeLimitsData> timeLimit_;
    Ref<RichangLayer> rcLayer_;
    Ref<MeiriLayer> mrLayer_;
    Ref<TimeLimitsLayer> tlLayer_;
};

// The daily helper initialised last while it stands; when none stands, a new one, set up and
// added to the running scene at z-order 11.
Ref<DailyActivity> getSmallHelper();

}  // namespace vek
