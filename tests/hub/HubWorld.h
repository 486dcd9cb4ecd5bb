/*
 * Builds the surroundings a hub test runs in and records what the hub asks to open. The
 * constructor installs the store and the HTTP client in the runtime, sets the data directory and
 * the role, then registers the hub module and the recording openers. A test may still change the
 * role or the tables before enterCity, which sends the role notice and returns the running hub.
 * Afterwards it drives the hub through kit and net and reads the result from the recorded windows.
 */
#pragma once
// A hub under test: a fresh engine and game manager with a scripted game connection, scripted
// HTTP, an in-memory key-value store, the hub's module loaded, the fixture tables of
// tests/data/hub and a role at a chosen progress. Openers of the other subsystems' windows are
// recorded instead of opening anything.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/services/http/ScriptedHttpClient.h"
#include "host/services/store/MemoryKeyValueStore.h"
#include "hub/HubModule.h"
#include "hub/HubOpeners.h"
#include "hub/HubSettings.h"
#include "hub/MainUILayer.h"
#include "hub/UiOpenData.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek::hubtest {

inline constexpr const char* kTestSalt = "T3stSaltT3stSaltT3stSaltT3stSalt";

struct OpenedWindow {
    std::string name;
    Args args;
};

// Starts from one fixed record and overwrites only the task, its state and the level. Tests rely
// on the other values: money 1000, gold 20 and energy 60 appear in the counters, and 10230 is the
// stage the dungeon prompt opens.
inline Value role(int task, int taskState, int level = 12) {
    Value record = testkit::json(R"({
        "gBase": {"money": 1000, "gold": 20, "energy": 60, "sign": 0},
        "gRole": {"exp": 50, "head": 3, "player": "hero.s1",
                  "mai": [0, 0, 0, 0, 0, 0, 0, 0, 0], "jingjie": [0, 0, 0, 0, 0, 0, 0, 0, 0]},
        "gOutKF": [], "nowFightFubenId": 10230})");
    record.update("gBase", [&](Value& base) {
        base.set("task", task);
        base.set("taskState", taskState);
    });
    record.update("gRole", [&](Value& r) { r.set("lev", level); });
    return record;
}

inline Settings hubSettings(int channel) {
    Settings settings = testkit::NetKit::scriptedSettings();
    settings.quDaoType = channel;
    settings.stringTableFile = testkit::dataPath("hub/string.data");
    return settings;
}

class HubWorld {
public:
    explicit HubWorld(int task = 1010, int taskState = 1, int level = 12, int channel = 0)
        : net_(hubSettings(channel)), store_(installStore()), http_(installHttp()) {
        shareMap().setDataDir(testkit::dataPath("hub"));
        kit_.runtime().get<HubSettings>().feedbackSalt = kTestSalt;
        setRole(task, taskState, level);
        registerHubModule();
        requirequl();
        for (const char* name : {hubopen::PackageAttribute, hubopen::QhWindow, hubopen::XinfaMainLayer,
                                 hubopen::WuxueLayer, hubopen::JmWindow, hubopen::HcWindow, hubopen::FactionMainLayer,
                                 hubopen::LetterLayer, hubopen::MailMainLayer, hubopen::CanWuLayer, hubopen::SignLayer,
                                 hubopen::DailyActivity, hubopen::WorldMap, hubopen::ShopWindow, hubopen::KaiFuMainLayer,
                                 hubopen::ChongWindow, hubopen::FirstRechargeWin, hubopen::WudouLayer,
                                 hubopen::ZhaoCaiJinBaoLayer, hubopen::BuyEnergyLayer, hubopen::TranscriptMap,
                                 hubopen::TaskLayer, hubopen::ChatLayer, hubopen::PopChatLayer, hubopen::CloseWorldMap,
                                 hubopen::CloseTranscriptMap, hubopen::CloseFubenWindow, "backToLogin"}) {
            // The recorder runs long after this loop, so each one keeps its own copy of the name.
            // It also captures this, which ties the recorders to the lifetime of this world.
            std::string opener = name;
            registerOpener(opener, [this, opener](const Args& args) { opened_.push_back({opener, args}); });
        }
    }

    // Replaces the whole player record, so changes made earlier through player() are lost.
    void setRole(int task, int taskState, int level = 12) { shareVekMgr().setPlayerData(PlayerData(role(task, taskState, level))); }
    PlayerData& player() { return shareVekMgr().getPlayerData(); }

    // The host's first "g.role" notice builds the model; then the hub comes up.
    Ref<MainUILayer> enterCity() {
        net_.notice("g.role");
        Ref<MainUILayer> hub = getMainUI();
        kit_.step(0.01);
        return hub;
    }

    Ref<UiOpenData> model() { return GlobalData::getInstance().getMainUIDataAs<UiOpenData>(); }

    // Windows opened through openers, oldest first.
    const std::vector<OpenedWindow>& opened() const { return opened_; }
    std::vector<std::string> openedNames() const {
        std::vector<std::string> names;
        for (const OpenedWindow& w : opened_) names.push_back(w.name);
        return names;
    }
    // Searches from the newest entry back and returns null when the window was not opened. The
    // pointer leads into opened_, so it must not be used after clearOpened or after another window
    // is recorded.
    const OpenedWindow* lastOpened(const std::string& name) const {
        for (auto it = opened_.rbegin(); it != opened_.rend(); ++it) {
            if (it->name == name) return &*it;
        }
        return nullptr;
    }
    void clearOpened() { opened_.clear(); }

    testkit::EngineKit& kit() { return kit_; }
    testkit::NetKit& net() { return net_; }
    ScriptedHttpClient& http() { return http_; }
    MemoryKeyValueStore& store() { return store_; }

private:
    MemoryKeyValueStore& installStore() {
        auto store = std::make_unique<MemoryKeyValueStore>();
        // The reference is taken before ownership moves to the runtime. The object itself stays at
        // its heap address, so the reference holds for as long as the runtime keeps the store.
        MemoryKeyValueStore& ref = *store;
        kit_.runtime().put<KeyValueStore>(std::move(store));
        return ref;
    }
    ScriptedHttpClient& installHttp() {
        auto client = std::make_unique<ScriptedHttpClient>();
        ScriptedHttpClient& ref = *client;
        kit_.runtime().put<HttpClient>(std::move(client));
        ScriptedHttpClient* poll = &ref;
        // Scripted replies are delivered when the director polls, so a test has to step the engine
        // to receive them. The captured pointer does not own the client.
        kit_.director().addPoller([poll] { poll->poll(); });
        return ref;
    }

    // Must stay the first member: the initialisers of store_ and http_ already use kit_, and
    // members are built in the order of declaration.
    testkit::EngineKit kit_;
    testkit::NetKit net_;
    MemoryKeyValueStore& store_;
    ScriptedHttpClient& http_;
    std::vector<OpenedWindow> opened_;
};

}  // namespace vek::hubtest
