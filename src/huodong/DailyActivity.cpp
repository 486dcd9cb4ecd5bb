/*
 * Runs the daily helper window: opening it sends one request, the reply is parsed into records,
 * and the tab layers are built from those on demand. showTab swaps the layers by parking the
 * hidden one off to the side. The join and go-to calls turn an event or task type into a route and
 * close the window before or after following it. A weak reference to the window initialised last
 * lets getSmallHelper reuse it.
 */
#include "huodong/DailyActivity.h"

#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/host/PlayerData.h"
#include "core/host/TaskTrace.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "huodong/MeiriLayer.h"
#include "huodong/RichangLayer.h"
#include "huodong/TimeLimitsLayer.h"

namespace vek {

namespace {

constexpr int kEventsTab = 1;
constexpr int kTasksTab = 2;
constexpr int kWindowZ = 11;

// Held weakly, so it doesn't keep a closed window alive; once the window is gone, lock() yields
// null and getSmallHelper makes a new one.
WeakRef<DailyActivity>& lastHelper() {
    static WeakRef<DailyActivity> helper;
    return helper;
}

// Hides a built layer and moves it aside instead of destroying it, so the next showing needs no
// rebuild. A layer not built yet is skipped.
template <class L>
void park(const Ref<L>& layer) {
    if (!layer) return;
    layer->setVisible(false);
    layer->setPosition(DailyActivity::kParked);
}

template <class L>
void unpark(const Ref<L>& layer) {
    layer->setVisible(true);
    layer->setPosition({0, 0});
}

}  // namespace

Ref<DailyActivity> DailyActivity::create() { return makeScreen<DailyActivity>(); }

Ref<DailyActivity> getSmallHelper() {
    if (Ref<DailyActivity> helper = lastHelper().lock()) return helper;
    Ref<DailyActivity> helper = DailyActivity::create();
    helper->init();
    // With no running scene the window is returned without a parent, and the caller's reference
    // matters for keeping it.
    if (Ref<Scene> scene = rt().get<Director>().getRunningScene()) scene->addChild(helper, kWindowZ);
    return helper;
}

void DailyActivity::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("richangBtn", richangBtn);
    b.member("meiriBtn", meiriBtn);
    b.member("timeBtn", timeBtn);
    b.handler("onRichang", &DailyActivity::onRichang);
    b.handler("onMeiri", &DailyActivity::onMeiri);
    b.handler("onTime", &DailyActivity::onTime);
    b.handler("onExit", &DailyActivity::onExit);
}

void DailyActivity::init() {
    // Noted here rather than in getSmallHelper, so a window opened in another way is found too.
    lastHelper() = weakOf(this);
    CCBReaderLoad(kLayout);
    if (timeBtn) {
        timeBtn->setEnabled(false);
        timeBtn->setVisible(false);
    }
    rcLayer_.reset();
    mrLayer_.reset();
    tlLayer_.reset();
    sendRequestRC();
}

void DailyActivity::sendRequestRC() {
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", CMD);
    VekMgr::addJsonInt(request, "isMust", RICHANG_ISMUST);
    shareVekMgr().sendMsgFromQul(request, register_(this, &DailyActivity::rcCallBack));
}

void DailyActivity::rcCallBack(const Args& args) {
    const ValueRef reply = args.value(2);
    rcData_ = std::make_shared<RiChangData>();
    rcData_->init(reply["daily1"]);
    mrData_ = std::make_shared<MeiriData>();
    mrData_->init(reply["daily2"], reply["getEnergy"], reply["drawSaoDangJue"], reply["monthCard"]);
    timeLimit_ = std::make_shared<TimeLimitsData>();
    timeLimit_->init(reply["timeLimits"]);
    // The records must be filled by now, since showTab returns early without them. With a
    // receivable count of 3 and no guide running, the tasks tab comes up first.
    const daily::Tab first =
        daily::firstTab(GlobalData::getInstance().getDrawCanReceiveNum(), shareVekMgr().getIsGuideExist());
    if (first == daily::Tab::Tasks) {
        onMeiri();
    } else {
        onRichang();
    }
}

void DailyActivity::onRichang(const Args&) { showTab(kEventsTab); }
void DailyActivity::onMeiri(const Args&) { showTab(kTasksTab); }
void DailyActivity::onTime(const Args&) {}

void DailyActivity::showTab(int tab) {
    // A tab is built from the reply: before it has come a press does nothing.
    if (!rcData_ || !mrData_) return;
    // The button of the shown tab is disabled and the other one enabled, so a press always means a
    // change of tab.
    if (richangBtn) richangBtn->setEnabled(tab != kEventsTab);
    if (meiriBtn) meiriBtn->setEnabled(tab != kTasksTab);
    if (timeBtn) timeBtn->setEnabled(true);
    park(tlLayer_);
    if (tab == kEventsTab) {
        park(mrLayer_);
        if (rcLayer_) {
            unpark(rcLayer_);
        } else {
            rcLayer_ = RichangLayer::create();
            rcLayer_->initLayer(*this);
            addChild(rcLayer_);
        }
        return;
    }
    park(rcLayer_);
    if (mrLayer_) {
        unpark(mrLayer_);
    } else {
        mrLayer_ = MeiriLayer::create();
        mrLayer_->initLayer(*this);
        addChild(mrLayer_);
    }
}

void DailyActivity::join(int type) {
    // Holds the window through onExit, which removes it from its parent and could otherwise end
    // its life while this method still runs.
    Ref<DailyActivity> keep = std::static_pointer_cast<DailyActivity>(shared_from_this());
    const std::optional<daily::Route> route = daily::joinRoute(type);
    if (route) openScreen("MainUILayer.hideAllBtn");
    const bool opened = route && follow(*route);
    onExit();
    // onExit shows the hub's buttons, so a join that opened something must hide them again
    // afterwards. For type 23 the order is hide, open, show, hide; for an unknown type the buttons
    // are just shown.
    if (opened) openScreen("MainUILayer.hideAllBtn");
}

void DailyActivity::joinTimeLimited(int type) {
    Ref<DailyActivity> keep = std::static_pointer_cast<DailyActivity>(shared_from_this());
    const std::optional<daily::Route> route = daily::joinRoute(type);
    // The join table knows other types as well, so the type is tested first; with 23 nothing is
    // followed and the window just closes.
    const bool opened = type == daily::kContestType && route && follow(*route);
    onExit();
    if (opened) openScreen("MainUILayer.hideAllBtn");
}

void DailyActivity::goTo(int type) {
    Ref<DailyActivity> keep = std::static_pointer_cast<DailyActivity>(shared_from_this());
    // Closing comes first because onExit shows the hub's buttons, which would undo the hiding
    // below if it ran later.
    onExit();
    const std::optional<daily::Route> route = daily::gotoRoute(type);
    if (!route) return;
    if (route->hidesButtons()) openScreen("MainUILayer.hideAllBtn");
    // When the screen didn't open, the buttons hidden just above are brought back, so the hub
    // isn't left without them.
    if (!follow(*route) && route->hidesButtons()) openScreen("MainUILayer.showAllBtn");
}

bool DailyActivity::follow(const daily::Route& route) {
    const PlayerData& player = shareVekMgr().getPlayerData();
    // The trace and money bowl kinds report success whatever their calls did; a screen route
    // reports what its opener returned.
    switch (route.kind) {
        case daily::Route::Kind::TraceElite: TaskTrace::getInstance().taskTraceFuben(player.nowJYFubenId); return true;
        case daily::Route::Kind::TraceNormal:
            TaskTrace::getInstance().taskTraceFuben(player.nowFightFubenId);
            return true;
        case daily::Route::Kind::MoneyBowl: openScreen("MainUILayer.onAddMoney"); return true;
        case daily::Route::Kind::Screen: break;
    }
    // Just screen routes come this far. The arguments are the z-order, the tag and then the
    // extras, so a route with tag 600 and extra 0 passes 11, 600, 0.
    Args args = Args::of(kWindowZ, route.tag.value_or(kNoTag));
    for (int extra : route.extra) args.push(extra);
    return openScreenWith(route.opener, args);
}

void DailyActivity::onExit(const Args&) {
    // Keeps the window alive until the removal at the end has finished, even when the parent held
    // the last other reference.
    Ref<DailyActivity> keep = std::static_pointer_cast<DailyActivity>(shared_from_this());
    rcLayer_.reset();
    mrLayer_.reset();
    tlLayer_.reset();
    openScreen("MainUILayer.showAllBtn");
    EventDispatcher::getInstance().dispatch(Event::showMainBts);
    removeFromParentAndCleanup(true);
}

}  // namespace vek
