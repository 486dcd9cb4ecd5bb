/*
 * Makes the hub callable by name, so that callers need not know its class. registerHubModule
 * registers two modules: one gives GlobalData the maker of the unlock model, the other reads the
 * hub settings and then registers the openers. Most openers go through onHub, which finds the
 * current hub and passes the caller's arguments on to it.
 */
#include "hub/HubModule.h"

#include <cstdlib>
#include <functional>
#include <string>

#include "core/EntryPoints.h"
#include "core/GlobalData.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "hub/HubSettings.h"
#include "hub/MainUILayer.h"
#include "hub/UiOpenData.h"

namespace vek {

namespace {

// Registers `run` under "MainUILayer." plus the name. The hub is looked up at each call, not at
// registration, so an opener can be registered before the hub exists and never holds on to an old
// one. Without a hub the call does nothing.
void onHub(const std::string& name, std::function<void(MainUILayer&, const Args&)> run) {
    registerOpener("MainUILayer." + name, [run](const Args& args) {
        if (Ref<MainUILayer> hub = mainInstance()) run(*hub, args);
    });
}

void registerHubEntryPoints() {
    // These two bypass onHub: they carry no "MainUILayer." prefix and run even when there is no
    // hub yet.
    registerOpener("getMainUI", [](const Args&) { getMainUI(); });
    registerOpener("addQulCloseWorld", [](const Args&) { addQulCloseWorld(); });
    onHub("hideAllBtn", [](MainUILayer& hub, const Args&) { hub.hideAllBtn(); });
    onHub("showAllBtn", [](MainUILayer& hub, const Args&) { hub.showAllBtn(); });
    onHub("hideMapBtn", [](MainUILayer& hub, const Args&) { hub.hideMapBtn(); });
    onHub("showMapBtn", [](MainUILayer& hub, const Args&) { hub.showMapBtn(); });
    onHub("refreshPlayerLv", [](MainUILayer& hub, const Args&) { hub.refreshPlayerLv(); });
    onHub("reLoadMoney", [](MainUILayer& hub, const Args&) { hub.reLoadMoney(); });
    onHub("updateRoleMsg", [](MainUILayer& hub, const Args&) { hub.updateRoleMsg(); });
    onHub("handleFirstChargeBtn", [](MainUILayer& hub, const Args&) { hub.handleFirstChargeBtn(); });
    // Argument positions count from 1, so this is the caller's first argument.
    onHub("setShouchongState", [](MainUILayer& hub, const Args& a) { hub.setShouchongState(a.boolean(1)); });
    onHub("setChongzhiState", [](MainUILayer& hub, const Args& a) { hub.setChongzhiState(a.boolean(1)); });
    onHub("addOneMsg", [](MainUILayer& hub, const Args& a) { hub.addOneMsg(a.value(1)); });
    onHub("onRecharge", [](MainUILayer& hub, const Args&) { hub.onRecharge(); });
    onHub("onChongSpecial", [](MainUILayer& hub, const Args&) { hub.onChongSpecial(); });
    onHub("onAddMoney", [](MainUILayer& hub, const Args&) { hub.onAddMoney(); });
    onHub("onCanWu", [](MainUILayer& hub, const Args&) { hub.onCanWu(); });
    // The contest button's own road (its school gate included), also when the left bar has no
    // place left to show the button.
    onHub("onWulin", [](MainUILayer& hub, const Args&) { hub.onWulin(); });
    onHub("onDialog2Sure", [](MainUILayer& hub, const Args&) { hub.onDialog2Sure(); });
    // setMap and setTranscriptMap write the hub's fields directly; getMap and getTranscriptMap
    // below read the same two.
    onHub("setMap", [](MainUILayer& hub, const Args& a) { hub._map = a.as<Node>(1); });
    onHub("setTranscriptMap", [](MainUILayer& hub, const Args& a) { hub._transcriptMap = a.as<Node>(1); });
    // Questions from the return roads: the open map is written into the answer at position 1.
    onHub("getMap", [](MainUILayer& hub, const Args& a) {
        // An opener returns nothing, so the caller passes in an object to be filled. Without a
        // hub, or with another type at position 1, the answer stays as the caller made it.
        if (Ref<OpenerAnswer> answer = a.as<OpenerAnswer>(1)) answer->node = hub._map;
    });
    onHub("getTranscriptMap", [](MainUILayer& hub, const Args& a) {
        if (Ref<OpenerAnswer> answer = a.as<OpenerAnswer>(1)) answer->node = hub._transcriptMap;
    });
    // The update openers pass a fixed false and ignore the caller's arguments.
    onHub("updateCanwu", [](MainUILayer& hub, const Args&) { hub.updateCanwu(false); });
    onHub("updateQiandao", [](MainUILayer& hub, const Args&) { hub.updateQiandao(false); });
    onHub("updateXingfa", [](MainUILayer& hub, const Args&) { hub.updateXingfa(false); });
    onHub("updateJingmai", [](MainUILayer& hub, const Args&) { hub.updateJingmai(false); });
    onHub("updateWuxue", [](MainUILayer& hub, const Args&) { hub.updateWuxue(false); });
    onHub("updateDuanzhao", [](MainUILayer& hub, const Args&) { hub.updateDuanzhao(false); });
    onHub("updateRenwu", [](MainUILayer& hub, const Args&) { hub.updateRenwu(false); });
}

void readHubSettings() {
    HubSettings& settings = rt().get<HubSettings>();
    // A salt that is already set wins over the environment variable.
    if (!settings.feedbackSalt.empty()) return;
    // getenv gives null for an unset variable, which must not be assigned to a string. The salt
    // then stays empty and GMLayer sends no feedback.
    if (const char* salt = std::getenv("VEK_FEEDBACK_SALT")) settings.feedbackSalt = salt;
}

}  // namespace

void registerHubModule() {
    // GlobalData receives a function, not a model, so registering creates no UiOpenData.
    registerModule("UiOpenData", [] { GlobalData::setUnlockModelMaker([] { return UiOpenData::create(); }); });
    registerModule("MainUILayer", [] {
        // Read first, so the salt is in place before an opener can reach the hub.
        readHubSettings();
        registerHubEntryPoints();
    });
}

}  // namespace vek
