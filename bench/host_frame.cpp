// One frame of the host in the city with its hub, as the program runs it: the director's step
// with the connection's poller, the scene host, the hub's timers and the actions. Nothing is
// due in an idle frame; the hub's 2-second red-dot check fires once per 120 frames.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CountingNew.h"
#include "app/Modules.h"
#include "app/SceneHost.h"
#include "core/GlobalCache.h"
#include "core/host/CityScene.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/services/net/ScriptedConnection.h"
#include "host/services/store/MemoryCredentialStore.h"
#include "host/services/store/MemoryKeyValueStore.h"

namespace {

using namespace vek;

constexpr int kHubTag = 10;  // the hub's tag on the city scene

Value newRole() {
    std::ifstream in(std::string(VEK_RESOURCE_DIR) + "/../peers/game/data/game.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Value data;
    Value::parse(text.str(), data);
    Value role = data["new_role"].copy();
    role.update("gRole", [](Value& r) { r.set("player", "hero.s1").set("lev", 12); });
    role.update("gBase", [](Value& b) { b.set("task", 1010).set("taskState", 1); });
    return role;
}

// A runtime with the modules loaded, an open connection and the city with its hub up.
struct City {
    City() {
        runtime.put<KeyValueStore>(std::make_unique<MemoryKeyValueStore>());
        runtime.put<CredentialStore>(std::make_unique<MemoryCredentialStore>());
        auto owned = std::make_unique<ScriptedConnection>();
        ScriptedConnection* connection = owned.get();
        shareVekMgr().setConnection(std::move(owned));
        shareVekMgr().start(Settings{});
        connection->open("ws://127.0.0.1:1/echo.ws");
        connection->acceptOpen();
        loadAllModules();
        rt().get<SceneHost>().install();
        shareVekMgr().setPlayerData(PlayerData(newRole()));
        dispatcherEvent("g.role");
        corehost::CityScene::firstToScene();
        for (int i = 0; i < 240; ++i) director().step(1.0 / 60);
    }
    Director& director() { return runtime.get<Director>(); }
    Runtime runtime;
};

// Frames of 1/60 s; the counters give the allocations of the median frame, the frames that
// allocated at all, and the allocations per frame over whole 2-second cycles.
void BM_IdleCityFrame(benchmark::State& state) {
    City city;
    Director& director = city.director();
    const Ref<Scene> running = director.getRunningScene();
    if (!running || running->getName() != "city" || !running->getChildByTag(kHubTag)) {
        state.SkipWithError("the city with its hub is not running");
        return;
    }
    std::vector<long long> perFrame;
    perFrame.reserve(1 << 20);
    for (auto _ : state) {
        const long long before = benchalloc::count();
        director.step(1.0 / 60);
        perFrame.push_back(benchalloc::count() - before);
    }
    long long total = 0, allocating = 0;
    for (long long n : perFrame) {
        total += n;
        allocating += n > 0;
    }
    std::vector<long long> sorted = perFrame;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    state.counters["allocs_median_frame"] = static_cast<double>(sorted[sorted.size() / 2]);
    state.counters["frames_allocating_per_120"] =
        120.0 * static_cast<double>(allocating) / static_cast<double>(perFrame.size());
    state.counters["allocs_per_frame"] = static_cast<double>(total) / static_cast<double>(perFrame.size());
}
BENCHMARK(BM_IdleCityFrame)->Iterations(12000);

// The singleton lookup that every entry point makes.
void BM_RuntimeLookup(benchmark::State& state) {
    City city;
    for (auto _ : state) benchmark::DoNotOptimize(&rt().get<Director>());
}
BENCHMARK(BM_RuntimeLookup);

}  // namespace

BENCHMARK_MAIN();
