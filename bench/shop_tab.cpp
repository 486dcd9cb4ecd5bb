// The shop's tools tab with 150 goods.
//   BM_BuildToolsTab   the tab built on its first showing: 150 grid items with empty cells, the
//                      scroll content, the first and the traced cell filled; meant to stay under
//                      1 ms on one core.
//   BM_OneFillStep     one step of the fill chain (a cell's layout, name, price and icon, and
//                      the next step scheduled); meant to cost at most twice
//   BM_LoadCellLayout  loading the cell's layout alone.

#include <benchmark/benchmark.h>

#include "core/host/DataMap.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/ui/BaseScene.h"
#include "shop/ShopCell.h"
#include "shop/ShopWindow.h"

namespace {

using namespace vek;

constexpr int kGoods = 150;
constexpr int kTraced = 10100;  // the last but one

Ref<ShopWindow> standingWindow() {
    Value goods = Value::object();
    Value tools = Value::array();
    for (int i = 0; i < kGoods; ++i) {
        const int id = 10000 + i;
        Value record = Value::object();
        record.set("n", "goods " + std::to_string(id));
        record.set("d", "a goods of the shop");
        record.set("iconId", id);
        record.set(i % 2 == 0 ? "g" : "m", 10 + i);
        goods.set(std::to_string(id), record);
        tools.append(id);
    }
    shareMap().setTable("prop.data", goods);
    shareMap().setTable("shangCheng.data", Value::object().set("1", tools).set("2", Value::array()));
    Value player = Value::object();
    player.set("gRole", Value::object().set("lev", 30).set("player", "hero.s1"));
    player.set("gBase", Value::object().set("gold", 500).set("money", 5000));
    shareVekMgr().setPlayerData(PlayerData(player));
    rt().get<Director>().runWithScene(BaseScene::create());
    Ref<ShopWindow> window = ShopWindow::create();
    window->setTraceGoodsId(kTraced);
    window->init();
    rt().get<Director>().getRunningScene()->addChild(window, 11);
    return window;
}

// Takes the built tab away, so that the next showing builds it again.
void forgetTab(ShopWindow& window) {
    window.getNode("toolsScrollView")->removeAllChildren();
    window.stopAllActions();
}

void BM_BuildToolsTab(benchmark::State& state) {
    Runtime runtime;
    Ref<ShopWindow> window = standingWindow();
    for (auto _ : state) {
        state.PauseTiming();
        forgetTab(*window);
        state.ResumeTiming();
        window->updateScrollView(ShopWindow::TAG_TOOLS);
    }
    if (window->cellCount(ShopWindow::TAG_TOOLS) != static_cast<size_t>(kGoods)) state.SkipWithError("the tab lacks cells");
    state.counters["cells"] = static_cast<double>(window->cellCount(ShopWindow::TAG_TOOLS));
}
BENCHMARK(BM_BuildToolsTab)->Unit(benchmark::kMicrosecond);

void BM_OneFillStep(benchmark::State& state) {
    Runtime runtime;
    Ref<ShopWindow> window = standingWindow();
    window->updateScrollView(ShopWindow::TAG_TOOLS);
    for (auto _ : state) {
        if (window->fillProgress(ShopWindow::TAG_TOOLS) >= static_cast<size_t>(kGoods)) {
            state.PauseTiming();
            forgetTab(*window);
            window->updateScrollView(ShopWindow::TAG_TOOLS);
            state.ResumeTiming();
        }
        window->loadGoods(ShopWindow::TAG_TOOLS);
    }
}
BENCHMARK(BM_OneFillStep)->Unit(benchmark::kMicrosecond);

void BM_LoadCellLayout(benchmark::State& state) {
    Runtime runtime;
    for (auto _ : state) benchmark::DoNotOptimize(UtilTools::loadCCBIFromFile(ShopCell::kLayout));
}
BENCHMARK(BM_LoadCellLayout)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
