#pragma once
// Road runs for the end-to-end tests: the shipped client plays a script of
// resources/scripts against both loopback peers in this process, with its stores in memory.
//
//   std::ostringstream out;
//   ClientProgram program(testkit::roadOptions("bag_road.json"), out);
//   ASSERT_TRUE(program.start()) << out.str();
//   ASSERT_TRUE(testkit::playToEnd(program, out));

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ClientProgram.h"

namespace vek::testkit {

// `script` is a file name under the resource folder's scripts, or a path holding a '/';
// an empty name plays no script.
ClientOptions roadOptions(const std::string& script, double maxSeconds = 120);

// Frames until the program stops; a success when its script passed, else a failure that
// carries the program's output.
::testing::AssertionResult playToEnd(ClientProgram& program, const std::ostringstream& out);

}  // namespace vek::testkit
