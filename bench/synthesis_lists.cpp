// The synthesis window's category 2 with 500 recipes of four materials each, against a bag
// of 300 positions, every recipe listed (the craftable-only flag off).
//   BM_BuildCategoryTwo  the category built as its header reaches the top: the records with
//                        their makeable counts read from the bag, the sort, the 500 row shells
//                        and the first fill step scheduled; meant to stay under 2 ms on one core.
//   BM_OneRowFill        one step of the staged fill (a row's layout, name, count and icon,
//                        and the next step scheduled); meant to stay under 0.5 ms.

#include <benchmark/benchmark.h>

#include <string>

#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "hc/HcType.h"
#include "hc/HcWindow.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/ui/BaseScene.h"

namespace {

using namespace vek;

constexpr int kRecipes = 500;
constexpr int kMaterials = 4;
constexpr int kBagPositions = 300;
constexpr int kSubLists = 9;  // "6" .. "14"
constexpr int kFirstMaterial = 20000;
constexpr int kFirstProduct = 30000;

Ref<HcWindow> standingWindow() {
    Value goods = Value::object();
    auto addGoods = [&goods](int id, int type) {
        goods.set(std::to_string(id), Value::object().set("n", "goods " + std::to_string(id)).set("iconId", id).set("t", type));
    };
    Value lists = Value::object();
    for (int i = 0; i < kRecipes; ++i) {
        const int product = kFirstProduct + i;
        addGoods(product, 14);
        Value materials = Value::array();
        for (int m = 0; m < kMaterials; ++m) {
            // Materials spread over the bag's goods, with needs that give differing counts.
            const int id = kFirstMaterial + (i * 7 + m * 61) % kBagPositions;
            materials.append(Value::object().set("materialId", id).set("num", 1 + (i + m) % 9));
        }
        const std::string key = std::to_string(6 + i % kSubLists);
        if (!lists.has(key)) lists.set(key, Value::array());
        lists.update(key, [&](Value& list) {
            list.append(Value::object().set("goodsId", product).set("yinbi", 100 + i).set("materials", materials));
        });
    }
    Value bag = Value::array();
    for (int p = 0; p < kBagPositions; ++p) {
        addGoods(kFirstMaterial + p, p % 5 == 0 ? 33 : 14);
        bag.append(Value::object().set("i", kFirstMaterial + p).set("c", (p * 37) % 120));
    }
    shareMap().setTable("prop.data", goods);
    shareMap().setTable("hecheng.data", Value::object().set("3", lists));
    Value player = Value::object();
    player.set("gRole", Value::object().set("lev", 30).set("player", "hero.s1"));
    player.set("gBase", Value::object().set("gold", 500).set("money", 5000));
    player.set("bag", bag);
    shareVekMgr().setPlayerData(PlayerData(player));
    rt().get<Director>().runWithScene(BaseScene::create());
    Ref<HcWindow> window = HcWindow::create();
    window->initLayer();
    window->onToggle();  // every recipe listed
    rt().get<Director>().getRunningScene()->addChild(window, 11, 500);
    return window;
}

void BM_BuildCategoryTwo(benchmark::State& state) {
    Runtime runtime;
    Ref<HcWindow> window = standingWindow();
    HcType& type = *window->accordion();
    for (auto _ : state) type.addJinjie();
    if (type.items.size() != static_cast<size_t>(kRecipes)) state.SkipWithError("category 2 lacks rows");
    state.counters["rows"] = static_cast<double>(type.items.size());
}
BENCHMARK(BM_BuildCategoryTwo)->Unit(benchmark::kMicrosecond);

void BM_OneRowFill(benchmark::State& state) {
    Runtime runtime;
    Ref<HcWindow> window = standingWindow();
    HcType& type = *window->accordion();
    type.addJinjie();
    for (auto _ : state) {
        if (type.loadTag > type.items.size()) {
            state.PauseTiming();
            type.addJinjie();
            state.ResumeTiming();
        }
        type.loadData();
    }
    if (!type.items.front()->isFilled()) state.SkipWithError("no row was filled");
}
BENCHMARK(BM_OneRowFill)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
