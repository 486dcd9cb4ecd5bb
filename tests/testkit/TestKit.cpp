/*
 * Joins a path below the test data folder to VEK_TEST_DATA_DIR, which the build defines, with one
 * slash between them.
 */
#include "testkit/TestKit.h"

namespace vek::testkit {

std::string dataPath(const std::string& relative) { return std::string(VEK_TEST_DATA_DIR) + "/" + relative; }

}  // namespace vek::testkit
