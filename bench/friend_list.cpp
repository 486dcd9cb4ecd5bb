// The friends page with a list of 100 friends.
//   BM_FriendListReply   the page's handler of the reply: the records read and the 100 rows made
//                        again (the old list dropped); meant to cost at most 1.5 times
//   BM_LoadRowLayouts    loading the row layout 100 times alone.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/Modules.h"
#include "app/SceneHost.h"
#include "core/GlobalCache.h"
#include "core/Openers.h"
#include "core/host/CityScene.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/services/store/MemoryKeyValueStore.h"
#include "letter/FriendCell.h"
#include "letter/FriendLetterLayer.h"
#include "letter/LetterLayer.h"

namespace {

using namespace vek;

constexpr int kRows = 100;

Value listReply() {
    Value rows = Value::array();
    for (int i = 1; i <= kRows; ++i) {
        Value row = Value::object();
        row.set("head", 84 + i % 9).set("lev", 10 + i % 50).set("vipLev", i % 8);
        row.set("name", UtilTools::UTF8ToGB2312("江湖客" + std::to_string(i)) + ".s1");
        row.set("online", i % 2 == 0).set("energy", i % 3 == 0 ? 5 : 0).set("gift", i % 4 == 0);
        rows.append(row);
    }
    return Value::object().set("id", 9).set("result", 0).set("list", rows).set("maxCount", 150);
}

// The city with its hub and an open friends window; its friends page, or null.
Ref<FriendLetterLayer> openFriends(Runtime& runtime) {
    runtime.put<KeyValueStore>(std::make_unique<MemoryKeyValueStore>());
    loadAllModules();
    rt().get<SceneHost>().install();
    Value role = Value::object();
    role.set("gBase", Value::object().set("task", 1040).set("taskState", 1));
    role.set("gRole", Value::object().set("player", "hero.s1").set("lev", 20));
    shareVekMgr().setPlayerData(PlayerData(role));
    dispatcherEvent("g.role");
    corehost::CityScene::firstToScene();
    Director& director = runtime.get<Director>();
    for (int i = 0; i < 60; ++i) director.step(1.0 / 60);
    if (!openScreen("LetterLayer", 11, LetterLayer::kRootTag, false) || !director.getRunningScene()) return nullptr;
    const auto window =
        std::dynamic_pointer_cast<LetterLayer>(director.getRunningScene()->getChildByTag(LetterLayer::kRootTag));
    return window ? window->friendPage() : nullptr;
}

void BM_FriendListReply(benchmark::State& state) {
    Runtime runtime;
    const Ref<FriendLetterLayer> page = openFriends(runtime);
    if (!page) {
        state.SkipWithError("no friends page");
        return;
    }
    const Value reply = listReply();
    const Args args = Args::of(0, reply);
    for (auto _ : state) page->onListBack(args);
    state.counters["rows"] = static_cast<double>(page->records().size());
}
BENCHMARK(BM_FriendListReply)->Unit(benchmark::kMicrosecond);

void BM_LoadRowLayouts(benchmark::State& state) {
    Runtime runtime;
    for (auto _ : state) {
        for (int i = 0; i < kRows; ++i) benchmark::DoNotOptimize(UtilTools::loadCCBIFromFile(FriendCell::kLayout));
    }
}
BENCHMARK(BM_LoadRowLayouts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
