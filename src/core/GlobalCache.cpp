/*
 * Routes server pushes into GlobalData and turns change notices into events. A pushed value is
 * looked up by name in a table of setters; a name not found there goes into a bounded store of
 * other pushes. Storing and announcing are mostly separate: most known names are stored silently,
 * and listeners hear of them through dispatcherEvent. Listeners run inside dispatch and may
 * replace the cache, so code that continues after an event fetches it again.
 */
#include "core/GlobalCache.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/GlobalData.h"
#include "core/PlayerProperty.h"
#include "core/Utils.h"
#include "host/base/Log.h"

namespace vek {

namespace {

// The cache is fetched again for every write: a listener may have cleared it.
GlobalData& cache() { return GlobalData::getInstance(); }

void dispatch(std::string_view event) { EventDispatcher::getInstance().dispatch(event); }

using IntSetter = void (GlobalData::*)(int);

// Stores each present scheme of a "g.kf" push, in the order the listeners rely on.
void setKfSchemes(const Value& value) {
    // When updateUsingKf goes out, schemes 1, 5, 6 and 2 are new while 4, 3 and 7 still hold their
    // old values; by updateDefendKf, 4 is new too. Reordering the keys changes what those
    // listeners see.
    static constexpr std::array<int, 7> kOrder = {1, 5, 6, 2, 4, 3, 7};
    for (int key : kOrder) {
        ValueRef ids = value[std::to_string(key)];
        // A key missing from the push leaves its stored scheme as it was, and sends no event for
        // it.
        if (ids.isNull()) continue;
        KfList list{};
        // Reads exactly five slots: a shorter list is filled up with 0, and entries past the fifth
        // are ignored.
        for (size_t i = 0; i < list.size(); ++i) list[i] = ids[i].asInt(0);
        // If the listener for key 2 clears the cache, schemes 4, 3 and 7 land in the new instance,
        // which no longer has the first four.
        cache().setKf(key, list);
        if (key == 2) dispatch(Event::updateUsingKf);
        if (key == 4) dispatch(Event::updateDefendKf);
    }
}

// The name is only a view, so it must point at text that outlives the table, as the string
// literals below do.
struct PushCase {
    std::string_view name;
    std::function<void(const Value&)> store;
};

// Builds a case for a plain integer: the setter is called on the current cache, with 0 when the
// value is not an integer.
PushCase counter(std::string_view name, IntSetter setter) {
    return {name, [setter](const Value& v) { (cache().*setter)(v.asInt(0)); }};
}

const std::vector<PushCase>& pushCases() {
    static const std::vector<PushCase> cases = {
        {"g.base2",
         [](const Value& v) {
             cache().setBase2Data(v);
             PlayerProperty::getInstance().cleanBasePower();
         }},
        {"g.role", [](const Value& v) { g_trace("g.role " + v.toCompactString()); }},
        counter("g.canwuNum", &GlobalData::setCanwuNum),
        counter("g.buyJinengNum", &GlobalData::setBuyJinengNum),
        counter("g.getMineNum", &GlobalData::setMineNum),
        counter("g.buyEnergyNum", &GlobalData::setEnergyNum),
        counter("g.drawCanReceiveNum", &GlobalData::setDrawCanReceiveNum),
        counter("g.groupTips", &GlobalData::setGroupTips),
        counter("g.mailTips", &GlobalData::setMailTips),
        counter("g.friendTips", &GlobalData::setFriendTips),
        counter("g.openWudou", &GlobalData::setOpenWudou),
        counter("g.inviteCount", &GlobalData::setInviteCount),
        counter("g.dayChargeGold", &GlobalData::setDayChargeGold),
        counter("g.currentFubenId", &GlobalData::setFbId),
        counter("g.samedaySignInNum", &GlobalData::setSamedaySignInNum),
        {"g.signIn", [](const Value& v) { cache().setSignIn(v); }},
        {"g.onLineTime", [](const Value& v) { cache().setOnLineTime(v.asString()); }},
        {"g.isReceive", [](const Value& v) { cache().setIsReceive(v.asInt(0)); }},
        {"g.firstChargeState", [](const Value& v) { cache().setFirstChargeState(v); }},
        {"g.activitiesDrawNum", [](const Value& v) { cache().setKaifuGiftId(v); }},
        {"g.kf", setKfSchemes},
    };
    return cases;
}

}  // namespace

void setGlobalCache(std::string_view name, const Value& value) {
    for (const PushCase& c : pushCases()) {
        if (c.name == name) {
            c.store(value);
            return;
        }
    }
    // One reference is enough from here on, because no event is dispatched until the value is
    // stored.
    GlobalData& data = cache();
    // The limit itself is allowed: 65536 bytes are kept, 65537 are dropped.
    if (jsonSizeAtMost(value, kMaxUnknownPushBytes) > kMaxUnknownPushBytes) {
        logWarn("pushed cache: dropped a value over " + std::to_string(kMaxUnknownPushBytes) + " bytes for \"" +
                std::string(name) + "\"");
        return;
    }
    // A full store still accepts new values for names it holds. With 256 names kept, a push for
    // one of them replaces its value, and a 257th name is dropped.
    if (!data.hasPushed(name) && data.pushedCount() >= kMaxUnknownPushNames) {
        logWarn("pushed cache: dropped \"" + std::string(name) + "\", " + std::to_string(kMaxUnknownPushNames) +
                " other names are kept already");
        return;
    }
    data.setPushed(name, value);
    // Sent after the store, so a listener already reads the new value. Dropped pushes return
    // earlier and send nothing.
    dispatch(Event::updateFriend);
}

void dispatcherEvent(std::string_view name) {
    if (name == "g.role") {
        // Held while it runs: a listener of what it dispatches may clear the cache.
        if (Ref<GlobalData::UnlockModel> model = cache().getMainUIData()) model->updateOpenUi(-1);
        dispatch(Event::updateRoleMsg);
        return;
    }
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kNotices = {{
        {"g.base", Event::updateMoney},
        {"g.drawCanReceiveNum", Event::updateXiaozhus},
        {"g.groupTips", Event::updateBangpai},
        {"g.mailTips", Event::updataYoujian},
        {"g.friendTips", Event::updateShejiao},
        {"g.wdBegin", Event::wudouFinded},
        {"g.openWudou", Event::openWudou},
    }};
    // This table is separate from the push cases: "g.base" and "g.wdBegin" are notices with no
    // setter of their own.
    for (const auto& [notice, event] : kNotices) {
        if (notice == name) {
            dispatch(event);
            return;
        }
    }
    dispatch(name);
}

void exitClearData() { GlobalData::clearGlobleData(); }

}  // namespace vek
