// The bag grid of a 500-position bag over 60 kinds of goods.
//   BM_BuildGrid     the grid of the all filter built anew: the filter over the bag, the 500 tap
//                    areas with their empty cells and the scroll content; meant to stay under
//                    4 ms, so a filter change fits in a frame of 60 per second.
//   BM_LoadOneCell   one step of the staged loading: a cell's layout, picture and count; meant to
//                    stay under 0.5 ms.

#include <benchmark/benchmark.h>

#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/ui/BaseScene.h"
#include "package/GoodsCell.h"
#include "package/PackageAttribute.h"
#include "package/PackageLayer.h"
#include "package/PackageRules.h"

namespace {

using namespace vek;

constexpr int kPositions = 500;
constexpr int kKinds = 60;

int goodsAt(int position) { return (position % 3 == 0 ? 5000 : position % 3 == 1 ? 7000 : 6000) + position % kKinds; }

void setUpRuntime() {
    Value goods = Value::object();
    for (int position = 0; position < kKinds * 3; ++position) {
        const int id = goodsAt(position);
        Value record = Value::object();
        record.set("n", "goods " + std::to_string(id));
        record.set("t", id >= 7000 ? 33 : id >= 6000 ? 14 : 12);
        record.set("iconId", id);
        record.set("s", 10);
        goods.set(std::to_string(id), record);
    }
    shareMap().setTable("prop.data", goods);
    Value bag = Value::array();
    for (int position = 0; position < kPositions; ++position) {
        bag.append(Value::object().set("i", goodsAt(position)).set("c", 1 + position % 20));
    }
    Value player = Value::object();
    player.set("gRole", Value::object().set("lev", 10).set("player", "hero.s1"));
    player.set("gBase", Value::object());
    player.set("bag", bag);
    shareVekMgr().setPlayerData(PlayerData(player));
    rt().get<Director>().runWithScene(BaseScene::create());
}

// The window standing with its bag tab, every cell loaded.
Ref<PackageAttribute> standingWindow() {
    Ref<PackageAttribute> window = PackageAttribute::create();
    window->init();
    rt().get<Director>().getRunningScene()->addChild(window, 11, 400);
    for (int frame = 0; frame < 2 * kPositions + 10; ++frame) rt().get<Director>().step(PackageLayer::kLoadStep);
    return window;
}

void BM_BuildGrid(benchmark::State& state) {
    Runtime runtime;
    setUpRuntime();
    Ref<PackageAttribute> window = standingWindow();
    Ref<PackageLayer> bag = window->packageLayer;
    for (auto _ : state) {
        bag->updateGoods(kFilterAll);
        benchmark::DoNotOptimize(bag->cells().data());
    }
    if (bag->cells().size() != static_cast<size_t>(kPositions)) state.SkipWithError("the grid lacks cells");
    state.counters["cells"] = static_cast<double>(bag->cells().size());
}
BENCHMARK(BM_BuildGrid)->Unit(benchmark::kMillisecond);

void BM_LoadOneCell(benchmark::State& state) {
    Runtime runtime;
    setUpRuntime();
    Ref<PackageAttribute> window = standingWindow();  // the cell layout is read and kept once
    int position = 0;
    for (auto _ : state) {
        Ref<GoodsCell> cell = GoodsCell::create();
        cell->init(goodsAt(position));
        position = (position + 1) % kPositions;
        benchmark::DoNotOptimize(cell.get());
        state.PauseTiming();
        cell.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadOneCell)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
