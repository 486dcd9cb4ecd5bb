// Tile maps and the chapter map.
//   BM_ReadTileMap         a 200 x 200 map with two zlib layers and 100 objects read from its
//                          XML text; meant to cost at most twice BM_DecodeAndInflate.
//   BM_DecodeAndInflate    the bare base64 decode and inflate of the same two layers' data.
//   BM_OpenChapterMap      the chapter map opened at a stage: one page from a cached map with
//                          its stage buttons and portraits; meant to stay under 2 ms.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/tilemap/TileData.h"
#include "host/tilemap/TileMap.h"
#include "host/tilemap/TileMapCache.h"
#include "host/tilemap/TileMapData.h"
#include "host/ui/BaseScene.h"
#include "map/TranscriptMap.h"

namespace {

using namespace vek;
using tilemap::Compression;

// bigMap() writes the same 200 as plain text in the width and height of the map and its layers, so
// the two must change together. One layer takes 200 * 200 * 4 = 160000 bytes.
constexpr int kSide = 200;
constexpr int kObjects = 100;

// Packs one four-byte id per tile, lowest byte first, row after row. The ids run from 1 to 37, so
// none is 0, and i / kSide shifts the pattern by one more on each row. With seed 1, tile 0 gets 1
// + 1 % 37 = 2, stored as 02 00 00 00, and tile 200, the first of the second row, gets 1 + 1402 %
// 37 = 34.
std::string layerBytes(int seed) {
    std::string raw;
    raw.reserve(static_cast<size_t>(kSide) * kSide * 4);
    for (int i = 0; i < kSide * kSide; ++i) {
        const uint32_t gid = static_cast<uint32_t>(1 + (i * 7 + seed + i / kSide) % 37);
        for (int shift : {0, 8, 16, 24}) raw.push_back(static_cast<char>((gid >> shift) & 0xFF));
    }
    return raw;
}

// The seeds differ so that the two layers do not hold the same data. BM_ReadTileMap and
// BM_DecodeAndInflate both take their layers from here, which keeps their times comparable.
std::vector<std::string> layerTexts() {
    return {tilemap::encodeBase64(tilemap::deflateBytes(layerBytes(1), Compression::Zlib)),
            tilemap::encodeBase64(tilemap::deflateBytes(layerBytes(5), Compression::Zlib))};
}

std::string bigMap(const std::vector<std::string>& layers) {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="200" height="200" tilewidth="32" tileheight="32">
 <tileset firstgid="1" name="ground" tilewidth="32" tileheight="32"/>
)";
    // One name per layer: a third layer would read past the end of this array.
    const char* names[] = {"ground", "path"};
    for (size_t i = 0; i < layers.size(); ++i) {
        xml += std::string(" <layer name=\"") + names[i] + R"(" width="200" height="200"><data encoding="base64" compression="zlib">)" +
               layers[i] + "</data></layer>\n";
    }
    xml += " <objectgroup name=\"base\">\n";
    for (int i = 0; i < kObjects; ++i) {
        // The first object stands at 30.5, 100 with the id 10010 and the last, i = 99, at 5970.5,
        // 1387 with the id 11000, still inside the map's 200 * 32 = 6400 units of width.
        xml += "  <object id=\"" + std::to_string(i + 1) + "\" x=\"" + std::to_string(30 + 60 * i) + ".5\" y=\"" +
               std::to_string(100 + 13 * i) + "\"><properties><property name=\"id\" type=\"int\" value=\"" +
               std::to_string(10010 + 10 * i) + "\"/><property name=\"name\" value=\"stage\"/></properties></object>\n";
    }
    return xml + " </objectgroup>\n</map>\n";
}

void BM_ReadTileMap(benchmark::State& state) {
    const std::string xml = bigMap(layerTexts());
    // The text is ready before the loop, while the map read from it is freed at the end of each
    // pass, so that release is timed too.
    for (auto _ : state) {
        const tilemap::TileMapRead read = tilemap::readTileMap(xml);
        if (!read.map) state.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(read.map.get());
    }
    // Counts the XML text with its base64, not the inflated tile bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_ReadTileMap)->Unit(benchmark::kMillisecond);

void BM_DecodeAndInflate(benchmark::State& state) {
    const std::vector<std::string> layers = layerTexts();
    // The length layerBytes() gives each layer, 160000 bytes.
    const size_t need = static_cast<size_t>(kSide) * kSide * 4;
    for (auto _ : state) {
        for (const std::string& text : layers) {
            const std::optional<std::string> bytes = tilemap::decodeBase64(text, text.size());
            const tilemap::InflateResult raw = tilemap::inflateBounded(*bytes, Compression::Zlib, need);
            benchmark::DoNotOptimize(raw.bytes.data());
        }
    }
}
BENCHMARK(BM_DecodeAndInflate)->Unit(benchmark::kMillisecond);

void BM_OpenChapterMap(benchmark::State& state) {
    // Declared first so that it is destroyed last, after the scene and map references below.
    Runtime runtime;
    Value player = Value::object();
    player.set("gRole", Value::object().set("lev", 30).set("player", "hero.s1"));
    player.set("gBase", Value::object().set("task", 1040).set("taskState", 0));
    player.set("nowFightFubenId", 10310);
    player.set("nowJYFubenId", 20120);
    shareVekMgr().setPlayerData(PlayerData(player));
    rt().get<Director>().runWithScene(BaseScene::create());
    Ref<Scene> scene = rt().get<Director>().getRunningScene();
    {  // the first opening reads the map, the layouts and the tables into their caches
        // The block releases this map before the timed loop starts; it never joins the scene.
        Ref<TranscriptMap> warm = TranscriptMap::create();
        warm->init(10120);
    }
    size_t buttons = 0;
    for (auto _ : state) {
        Ref<TranscriptMap> map = TranscriptMap::create();
        map->init(10120);
        scene->addChild(map);
        benchmark::DoNotOptimize(map.get());
        state.PauseTiming();
        // Counts the objects of the page's "base" group rather than the buttons themselves. A
        // missing page gives 0, which fails the run after the loop.
        buttons = map->page(2) ? map->page(2)->getObjectGroup("base")->objects.size() : 0;
        // Without the removal every pass would leave one more map on the scene.
        map->removeFromParentAndCleanup(true);
        state.ResumeTiming();
    }
    if (buttons == 0) state.SkipWithError("no page was built");
    state.counters["stages"] = static_cast<double>(buttons);
}
BENCHMARK(BM_OpenChapterMap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
