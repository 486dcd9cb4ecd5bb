#include "testkit/RoadKit.h"

namespace vek::testkit {

ClientOptions roadOptions(const std::string& script, double maxSeconds) {
    ClientOptions options;
    if (!script.empty()) {
        options.scriptFile =
            script.find('/') == std::string::npos ? std::string(VEK_RESOURCE_DIR) + "/scripts/" + script : script;
    }
    options.startPeers = true;
    options.memoryStores = true;
    options.maxSeconds = maxSeconds;
    return options;
}

::testing::AssertionResult playToEnd(ClientProgram& program, const std::ostringstream& out) {
    while (program.frame()) {
    }
    if (!program.driver()) return ::testing::AssertionFailure() << "no script played\n" << out.str();
    if (program.driver()->status() != ScriptDriver::Status::Passed) {
        return ::testing::AssertionFailure() << "the script did not pass\n" << out.str();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace vek::testkit
