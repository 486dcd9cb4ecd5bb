#pragma once
// Road runs for the end-to-end tests: the shipped client plays a script of
// resources/scripts against both loopback peers in this process, with its stores in memory.
//
//   std::ostringstream out;
//   ClientProgram program(testkit::roadOptions("bag_road.json"), out);
//   ASSERT_TRUE(program.start()) << out.str();
//   ASSERT_TRUE(testkit::playToEnd(program, out));
//
// or, with the wanderer's role as the game peer held it before the road and holds it after:
//   testkit::RoadRun road("bag_road.json");
//   ASSERT_TRUE(road.start());
//   ASSERT_TRUE(road.playToEnd());
//   const std::optional<gamepeer::Role> after = road.wanderer();

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/ClientProgram.h"
#include "host/engine/Geometry.h"
#include "host/engine/Scene.h"
#include "peers/game/GamePeer.h"

namespace vek::testkit {

// `script` is a file name under the resource folder's scripts, or a path holding a '/';
// an empty name plays no script.
ClientOptions roadOptions(const std::string& script, double maxSeconds = 120);

// Frames until the program stops; a success when its script passed, else a failure that
// carries the program's output.
::testing::AssertionResult playToEnd(ClientProgram& program, const std::ostringstream& out);

// The shipped client on a road with both peers, its output kept.
struct RoadRun {
    explicit RoadRun(const std::string& script, double maxSeconds = 120);

    // Starts the program and keeps the wanderer's role in `before`; a failure when either fails.
    ::testing::AssertionResult start();
    ::testing::AssertionResult playToEnd() { return testkit::playToEnd(program, out); }
    GamePeer& peer() { return *program.gamePeer(); }
    // The wanderer's role as the game peer holds it now.
    std::optional<gamepeer::Role> wanderer() { return peer().role(kWanderer, 1); }

    static constexpr const char* kWanderer = "qk_wanderer";
    std::ostringstream out;
    ClientProgram program;
    std::optional<gamepeer::Role> before;
};

// A success when `scene` holds the city hub with its buttons' holder at `at`.
::testing::AssertionResult hubButtonsAt(const Ref<Scene>& scene, Point at);

}  // namespace vek::testkit
