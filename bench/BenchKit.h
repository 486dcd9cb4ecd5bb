#pragma once
// What the screen benchmarks share: the shipped client's city entered with its stores in
// memory, a screen that did not open turned into a skipped run, and the JSON reader's parse of
// a reply's text, the yardstick a page's reply handler is measured against.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/Modules.h"
#include "app/SceneHost.h"
#include "core/GlobalCache.h"
#include "core/host/CityScene.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/services/store/MemoryKeyValueStore.h"

namespace benchkit {

// Every module loaded, `role` as the player's record and the city entered with its hub, after a
// second of frames; false when no scene runs.
inline bool enterCity(vek::Runtime& runtime, const vek::Value& role) {
    runtime.put<vek::KeyValueStore>(std::make_unique<vek::MemoryKeyValueStore>());
    vek::loadAllModules();
    vek::rt().get<vek::SceneHost>().install();
    vek::shareVekMgr().setPlayerData(vek::PlayerData(role));
    vek::dispatcherEvent("g.role");
    vek::corehost::CityScene::firstToScene();
    vek::Director& director = runtime.get<vek::Director>();
    for (int i = 0; i < 60; ++i) director.step(1.0 / 60);
    return director.getRunningScene() != nullptr;
}

// A role record with the quest state, level and gold the city needs (gold 0 leaves it out).
inline vek::Value cityRole(int task, int level, int gold = 0) {
    vek::Value base = vek::Value::object().set("task", task).set("taskState", 1);
    if (gold != 0) base.set("gold", gold);
    vek::Value role = vek::Value::object();
    role.set("gBase", base);
    role.set("gRole", vek::Value::object().set("player", "hero.s1").set("lev", level));
    return role;
}

// `screen`, after marking the run skipped with `what` when it is null.
template <class T>
vek::Ref<T> orSkip(benchmark::State& state, vek::Ref<T> screen, const char* what) {
    if (!screen) state.SkipWithError(what);
    return screen;
}

// Parsing `text` with the JSON reader.
inline void parseText(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        vek::Value parsed;
        benchmark::DoNotOptimize(vek::Value::parse(text, parsed));
    }
}

}  // namespace benchkit
