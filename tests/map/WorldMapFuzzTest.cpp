// Fuzzing the world map: random grids with random start and end cells through the path finder,
// and random replies to 106 and random city changes while the world map walks.

#include <gtest/gtest.h>

#include "app/FuzzInput.h"
#include "map/TravelWorld.h"
#include "map/host/aStar.h"

namespace vek {
namespace {

using fuzz::FuzzInput;

// The path finder's contract under random input: a path found starts and ends on the requested
// cells and stays in the grid, and a failed search leaves no points behind.
TEST(WorldMapFuzz, EveryPathFoundRunsFromTheStartCellToTheEndCellInsideTheGrid) {
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        aStar star;
        std::vector<int> costs;
        // The loop runs down through 0, so there is at least one cost and at most six. Most fall
        // in 1 to 20000; the rest are -1, 0 or 1, to try costs that are not positive.
        for (int k = in.below(6); k >= 0; --k) costs.push_back(in.chance(80) ? 1 + in.below(20000) : in.below(3) - 1);
        star.SetQulConsumeArray(0, costs);
        // Either side can be 0. The grid then has no cells, the next loop draws a count of 0, and
        // no start cell can lie inside.
        const int w = in.below(40), h = in.below(40);
        star.SetMapSize(w, h);
        // Columns run from -2 to w + 1 and rows likewise, so some writes land outside the grid and
        // have to be tolerated.
        for (int i = in.below(w * h + 1); i > 0; --i) star.SetTile(in.below(w + 4) - 2, in.below(h + 4) - 2, in.below(8) - 1);
        const int sc = in.below(w + 6) - 3, sr = in.below(h + 6) - 3, ec = in.below(w + 6) - 3, er = in.below(h + 6) - 3;
        const double diagonal = in.chance(80) ? 1.4 : (in.below(5) - 1) * 0.7;
        const bool found = star.FindQulPathTrim(sc, sr, ec, er, in.below(3), diagonal);
        const bool inside = sc >= 0 && sr >= 0 && ec >= 0 && er >= 0 && sc < w && ec < w && sr < h && er < h;
        // Only one direction is checked: a cell outside the grid must fail, but cells inside may
        // fail too, since the random tiles can cut them off.
        if (!inside) {
            EXPECT_FALSE(found);
        }
        if (!found) {
            EXPECT_EQ(star.getListSize(), 0);
            continue;
        }
        // Must stop here on an empty list, because the last point is read at size - 1. One point
        // is enough, as when start and end are the same cell.
        ASSERT_GE(star.getListSize(), 1);
        EXPECT_EQ(star.getQulX(0), sc);
        EXPECT_EQ(star.getQulY(0), sr);
        EXPECT_EQ(star.getQulX(star.getListSize() - 1), ec);
        EXPECT_EQ(star.getQulY(star.getListSize() - 1), er);
        for (int i = 0; i < star.getListSize(); ++i) {
            EXPECT_TRUE(star.getQulX(i) >= 0 && star.getQulX(i) < w && star.getQulY(i) >= 0 && star.getQulY(i) < h);
        }
    }
}

TEST(WorldMapFuzz, TheOpenWorldMapTakesAnyMoveReplyAndAnyCityChange) {
    // The first five are cities the map knows, and the player starts in one of them. City changes
    // draw from the first six, adding 7777, while walk targets draw from the whole list.
    const std::vector<int> cities{6601, 6602, 6000, 10002, 6603, 7777, 0, -1};
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FuzzInput in(seed);
        maptest::TravelWorld travel(1000 + in.below(100), cities[static_cast<size_t>(in.below(5))]);
        travel.kit().scene()->setName("city");
        for (int round = 0; round < 12; ++round) {
            // Fetched again each round, since a city change can rebuild the scene and leave an
            // earlier hub behind.
            Ref<MainUILayer> hub = mainInstance();
            if (!hub) break;
            if (!hub->_map) hub->onMap();
            // The local reference keeps the map alive through the call below, which may close it
            // at once and clear the hub's field.
            if (auto map = std::dynamic_pointer_cast<WorldMap>(hub->_map)) {
                const int city = cities[static_cast<size_t>(in.below(static_cast<int>(cities.size())))];
                switch (in.below(4)) {
                    case 0: map->goToCity(Args::of(city)); break;
                    // Stages run from 10010 to 11000 in tens, so some lie beyond 10960, the last
                    // normal stage.
                    case 1: map->goToTranscript(city, 10010 + 10 * in.below(100)); break;
                    case 2: map->backCity(); break;
                    default: break;
                }
            }
            // Up to 79 frames' worth of time in one step, so a round may stop before, during or
            // after a walk.
            travel.kit().step(in.below(80) / 60.0);
            if (in.chance(50)) {
                Value reply = in.json(3);
                if (!reply.isObject()) reply = Value::object();
                if (in.chance(50)) reply.set("result", in.integer());
                if (in.chance(30)) reply.set("desp", in.text());
                // The result is not checked, because no move may have been requested yet.
                travel.net().replyToLast(WorldMap::command_return_scene, reply);
            }
            if (in.chance(40)) {
                Value place = Value::object();
                // Sometimes the city is arbitrary JSON instead of a number.
                place.set("sceneId", in.chance(70) ? Value(cities[static_cast<size_t>(in.below(6))]) : in.json(1));
                Value change = Value::object();
                change.set("gPlayer", place);
                Value message = Value::object();
                message.set("playerData", change);
                travel.net().serverMessage(message);
            }
            // The hub's field holds a map that stands on the running scene, or nothing.
            if (Ref<MainUILayer> now = mainInstance(); now && now->_map) {
                EXPECT_EQ(now->_map->getParent(), travel.kit().scene().get());
            }
        }
    }
}

}  // namespace
}  // namespace vek
