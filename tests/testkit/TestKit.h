#pragma once
// Shared helpers for the test suites.

#include <string>

namespace vek::testkit {

// Absolute path of a file under tests/data.
std::string dataPath(const std::string& relative);

}  // namespace vek::testkit
