// The world map's path finder.
//   BM_WorldMapPath   a cross-map path on the shipped world map (from the city at its top left
//                     to the city at its right); meant to stay under 0.2 ms.
//   BM_MazePath       a corner-to-corner path through a 256 x 256 maze of roads (its walls
//                     dear but passable, as off-road cells are); meant to stay under 10 ms.
// Both report the cells expanded per path and the allocations per path, which stay at 0 once
// the finder's arrays have grown to the grid.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "CountingNew.h"
#include "host/tilemap/TileMapData.h"
#include "map/host/aStar.h"

namespace {

using namespace vek;

const std::vector<int> kCosts{1, 10001, 10001, 10001};

void worldMapPath(benchmark::State& state) {
    std::ifstream in(std::string(VEK_RESOURCE_DIR) + "/map/6700.tmx", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const tilemap::TileMapRead read = tilemap::readTileMap(text.str());
    const tilemap::TileLayer* path = read.map ? read.map->layerNamed("path") : nullptr;
    if (!path) {
        state.SkipWithError("the world map has no path layer");
        return;
    }
    aStar star;
    star.SetQulConsumeArray(0, kCosts);
    star.SetMapSize(path->width, path->height);
    for (int r = 0; r < path->height; ++r) {
        for (int c = 0; c < path->width; ++c) {
            if (path->gidAt(c, r) == 0) star.SetTile(c, r, 1);
        }
    }
    star.FindQulPathTrim(3, 3, 25, 14, 0, 1.4);  // grows the arrays
    const long long before = benchalloc::count();
    for (auto _ : state) {
        benchmark::DoNotOptimize(star.FindQulPathTrim(3, 3, 25, 14, 0, 1.4));
    }
    state.counters["expansions"] = star.expansions();
    state.counters["points"] = star.getListSize();
    state.counters["allocs/path"] = static_cast<double>(benchalloc::count() - before) / state.iterations();
}
BENCHMARK(worldMapPath)->Name("BM_WorldMapPath")->Unit(benchmark::kMicrosecond);

// A maze carved on the odd cells of a 256 x 256 grid (seeded depth-first), roads kind 0,
// walls kind 1.
aStar maze() {
    constexpr int side = 256;
    aStar star;
    star.SetQulConsumeArray(0, kCosts);
    star.SetMapSize(side, side);
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) star.SetTile(c, r, 1);
    }
    std::mt19937 draw(256);
    std::vector<std::pair<int, int>> stack{{1, 1}};
    star.SetTile(1, 1, 0);
    const int steps[4][2] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}};
    while (!stack.empty()) {
        const auto [c, r] = stack.back();
        int order[4] = {0, 1, 2, 3};
        std::shuffle(std::begin(order), std::end(order), draw);
        bool moved = false;
        for (int s : order) {
            const int nc = c + steps[s][0], nr = r + steps[s][1];
            if (nc < 1 || nr < 1 || nc >= side - 1 || nr >= side - 1 || star.getTile(nc, nr) == 0) continue;
            star.SetTile(c + steps[s][0] / 2, r + steps[s][1] / 2, 0);
            star.SetTile(nc, nr, 0);
            stack.push_back({nc, nr});
            moved = true;
            break;
        }
        if (!moved) stack.pop_back();
    }
    return star;
}

void mazePath(benchmark::State& state) {
    aStar star = maze();
    star.FindQulPathTrim(1, 1, 253, 253, 0, 1.4);
    const long long before = benchalloc::count();
    for (auto _ : state) {
        benchmark::DoNotOptimize(star.FindQulPathTrim(1, 1, 253, 253, 0, 1.4));
    }
    state.counters["expansions"] = star.expansions();
    state.counters["points"] = star.getListSize();
    state.counters["allocs/path"] = static_cast<double>(benchalloc::count() - before) / state.iterations();
}
BENCHMARK(mazePath)->Name("BM_MazePath")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
