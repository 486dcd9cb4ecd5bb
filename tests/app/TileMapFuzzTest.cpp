// Bounded random input for the chapter maps: seeded random bytes and mutations of the shipped
// chapter maps through the tile-map reader, and random stage summaries, stars and progress
// through the chapter map's page builder. Seeds are fixed, so a failing case replays; the
// sanitizers watch every case.

#include <gtest/gtest.h>

#include <string>

#include "app/FuzzInput.h"
#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "fuben/FubenWLayer.h"
#include "host/base/FileRead.h"
#include "host/tilemap/TileData.h"
#include "host/tilemap/TileMapCache.h"
#include "host/tilemap/TileMapData.h"
#include "map/MapWorld.h"

namespace vek {
namespace {

using fuzz::FuzzInput;
using testkit::EngineKit;

// The reader test runs seeds 1 to 1500 and the chapter map test a third of them, 1 to 500. Each
// seed builds its own input source, so raising the count adds cases at the end and leaves the
// input of the earlier seeds as it was.
constexpr uint64_t kCases = 1500;

// A read map keeps within its bounds and holds exactly its cells.
void expectSound(const tilemap::TileMapRead& read) {
    // A read has exactly two sound outcomes: no map and an error text, or a map and no error text.
    // Random input may end in either, so a refusal passes as long as it says why.
    if (!read.map) {
        EXPECT_FALSE(read.error.empty());
        return;
    }
    EXPECT_TRUE(read.error.empty());
    EXPECT_GE(read.map->width, 1);
    EXPECT_LE(read.map->width, tilemap::kMaxTiles);
    EXPECT_GE(read.map->height, 1);
    EXPECT_LE(read.map->height, tilemap::kMaxTiles);
    for (const tilemap::TileLayer& layer : read.map->layers) {
        // Both sides are widened before the multiplication, so the product is not computed in int.
        // A layer of 3 by 4 must hold 12 gids.
        EXPECT_EQ(layer.gids.size(), static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height));
    }
}

// Makes one to six edits on its own copy of the text, so the shared sample stays whole for later
// seeds. The loop also ends once the text is empty, because no position is left to draw.
std::string mutate(FuzzInput& in, std::string text) {
    for (int edits = in.below(6) + 1; edits > 0 && !text.empty(); --edits) {
        const size_t at = static_cast<size_t>(in.below(static_cast<int>(text.size())));
        switch (in.below(6)) {
            case 0: text[at] = static_cast<char>(in.below(256)); break;
            // The position lies inside the text, so erase does not throw, and a length that runs
            // past the end only removes what is there.
            case 1: text.erase(at, static_cast<size_t>(in.below(40))); break;
            case 2: text.insert(at, in.bytes(20)); break;
            // Repeats up to 199 bytes in place. substr returns a separate string, so the text is
            // not inserted from its own changing buffer.
            case 3: text.insert(at, text.substr(at, static_cast<size_t>(in.below(200)))); break;
            // Cuts off everything from the position on; position 0 empties the text and ends the
            // loop.
            case 4: text.resize(at); break;
            default: {  // a number somewhere becomes another one
                const size_t digit = text.find_first_of("0123456789", at);
                // Only the first digit at or after the position is replaced, and the digits behind
                // it stay: "40" with 123 drawn becomes "1230". Without a digit up to the end, this
                // edit changes nothing.
                if (digit != std::string::npos) text.replace(digit, 1, std::to_string(in.integer().asInt64(0)));
                break;
            }
        }
    }
    return text;
}

TEST(Fuzz, TheTileMapReaderTakesAnyBytesAndAnyMutationOfTheChapterMaps) {
    std::vector<std::string> samples;
    TileMapCache cache;
    for (int chapter = 1; chapter <= 10; ++chapter) {
        const FileReadResult read = readWholeFile(cache.resolve("map/fuben" + std::to_string(chapter) + ".tmx"), 1 << 20);
        ASSERT_EQ(read.status, FileReadResult::Status::Ok);
        samples.push_back(read.bytes);
    }
    // The same ground in the other encodings, so their parsers get mutated input too.
    std::string csvMap = samples[0];
    const size_t data = csvMap.find("<data");
    // The replaced span runs from "<data" up to, but not including, "</data>", so the old opening
    // tag goes with its attributes and content while the closing tag still matches the new one.
    csvMap.replace(data, csvMap.find("</data>") - data, R"(<data encoding="csv">)" + std::string("1,2,3,4,") + "0");
    samples.push_back(csvMap);

    for (uint64_t seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        // Raw bytes try the reader on input without any map structure; the other branch keeps much
        // of a real map, so damage also shows up deeper inside the document.
        if (in.chance(20)) {
            expectSound(tilemap::readTileMap(in.bytes(400)));
        } else {
            const std::string& sample = samples[static_cast<size_t>(in.below(static_cast<int>(samples.size())))];
            expectSound(tilemap::readTileMap(mutate(in, sample)));
        }
        // Random base64 and streams through the codecs with a small limit.
        const std::string bytes = in.bytes(64);
        (void)tilemap::decodeBase64(bytes, 16);
        const auto kind = static_cast<tilemap::Compression>(in.below(3));
        // The stream is either the raw bytes, mostly no valid stream, or the same bytes properly
        // compressed with the kind it is then read as, so both the failing and the working path
        // meet the limit of 32.
        const tilemap::InflateResult inflated = tilemap::inflateBounded(
            in.chance(50) ? bytes : tilemap::deflateBytes(bytes, kind), kind, 32);
        // The limit is checked whether or not the inflating succeeded, so partial output of a
        // broken stream counts too.
        EXPECT_LE(inflated.bytes.size(), 32u);
        // Stops at the first failing seed, so the trace names that one instead of being buried
        // under later failures.
        if (::testing::Test::HasFailure()) return;
    }
}

// Builds up to 39 stage summaries. The usual ids run from 10010 to 10960 in steps of 10, for
// example 10010 + 10 * 95 = 10960; the rest are arbitrary integers. A summary that is not an
// object goes into the table as it is, without the three fields.
Value randomSummaries(FuzzInput& in) {
    Value table = Value::object();
    for (int i = in.below(40); i > 0; --i) {
        const int stage = in.chance(80) ? 10010 + 10 * in.below(96) : static_cast<int>(in.integer().asInt64(0));
        Value summary = in.chance(85) ? Value::object() : in.json(1);
        if (summary.isObject()) {
            // The usual range is -1 to 10, so it includes -1 and 0, which lie below the first
            // chapter.
            summary.set("fset", in.chance(80) ? Value(in.below(12) - 1) : in.json(1));
            summary.set("times", in.chance(80) ? Value(in.below(4)) : in.json(1));
            summary.set("setName", in.chance(80) ? Value(in.text()) : in.json(1));
        }
        table.set(std::to_string(stage), summary);
    }
    return table;
}

// Builds a role whose progress need not fit the summaries: its usual stage ids reach 10010 + 10 *
// 99 = 11000, past the 10960 where the random summaries usually end. The stars and fight counts
// are not held to any range here.
Value randomRole(FuzzInput& in) {
    Value role = maptest::mapRole(in.chance(50) ? 1040 : 1020 + in.below(10), in.below(3),
                                  in.chance(80) ? 10010 + 10 * in.below(100) : static_cast<int>(in.integer().asInt64(0)),
                                  in.chance(70) ? 20010 + 10 * in.below(100) : in.below(2) * 20000);
    Value fuben = Value::object();
    for (int i = in.below(20); i > 0; --i) {
        const int stage = 10010 + 10 * in.below(96) + (in.chance(40) ? 10000 : 0);
        fuben.set(std::to_string(stage), in.chance(85) ? Value::object().set("star", in.integer()).set("fight", in.integer())
                                                       : in.json(1));
    }
    role.set("fuben", fuben);
    return role;
}

TEST(Fuzz, TheChapterMapTakesAnySummariesStarsAndProgress) {
    maptest::MapWorld world;
    // The map outlives a single seed, so a case depends on the actions before it. To replay a
    // failing seed, run the loop from seed 1 rather than that seed alone.
    Ref<TranscriptMap> map;
    for (uint64_t seed = 1; seed <= kCases / 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        if (!map || in.chance(15)) {
            // The old map leaves before the tables are cleared and the role is replaced, so its
            // exit still runs against the data it was opened with.
            if (map) map->onExit();
            shareMap().clear();
            if (in.chance(60)) shareMap().setTable("fuben.data", randomSummaries(in));
            world.setRole(randomRole(in));
            const int stage = in.chance(70) ? 10010 + 10 * in.below(100) + (in.chance(30) ? 10000 : 0)
                                            : static_cast<int>(in.integer().asInt64(0));
            // Opening must give a map even for a stage id that no table knows.
            map = world.open(stage);
            ASSERT_TRUE(map);
        }
        switch (in.below(6)) {
            case 0: map->onLeft(); break;
            case 1: map->onRight(); break;
            case 2: in.chance(50) ? map->onBtnNormal() : map->onBtnElite(); break;
            case 3: {
                const auto buttons = EngineKit::findAll<MenuItem>(map);
                if (!buttons.empty()) world.kit.tapNode(*buttons[static_cast<size_t>(in.below(static_cast<int>(buttons.size())))]);
                // A tap may have opened the stage window. It is closed at once, so the next seed
                // acts on the map again.
                if (Ref<FubenWLayer> window = getFubenLayer()) window->onExit(Args());
                break;
            }
            // The short step of 0.02 seconds is less than one frame of 1/30 and can leave a slide
            // half done; 0.6 seconds covers 18 frames.
            default: world.kit.stepFor(in.chance(50) ? 0.02 : 0.6, 1.0 / 30); break;
        }
        // Pages are counted only at rest, since a slide may show the page that leaves together
        // with the one that comes. No visible page at all is accepted.
        if (!map->isSliding()) {
            int visible = 0;
            for (const auto& [chapter, page] : map->pages()) visible += page->isVisible();
            EXPECT_LE(visible, 1);
        }
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace
}  // namespace vek
