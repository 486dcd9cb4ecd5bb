/*
 * Runs the whole client program against local peers with a script in control, and reports through
 * assertion results that carry the program's output. A test builds a RoadRun, calls start() and
 * then plays the frames to the end; hubButtonsAt() looks at the scene on its own. Each check
 * returns at the first thing that is absent, so later lines can rely on it.
 */
#include "testkit/RoadKit.h"

#include "hub/MainUILayer.h"

namespace vek::testkit {

// A bare name is looked up in the scripts folder of the resources, one with a slash is taken as a
// path as it stands, and an empty one leaves scriptFile unset.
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
    // No driver means no script ran, which must fail here and not count as a pass.
    if (!program.driver()) return ::testing::AssertionFailure() << "no script played\n" << out.str();
    if (program.driver()->status() != ScriptDriver::Status::Passed) {
        return ::testing::AssertionFailure() << "the script did not pass\n" << out.str();
    }
    return ::testing::AssertionSuccess();
}

RoadRun::RoadRun(const std::string& script, double maxSeconds) : program(roadOptions(script, maxSeconds), out) {}

::testing::AssertionResult RoadRun::start() {
    if (!program.start()) return ::testing::AssertionFailure() << "the program did not start\n" << out.str();
    if (!program.gamePeer()) return ::testing::AssertionFailure() << "no game peer\n" << out.str();
    // Read after the start and before any frame of playToEnd, so it holds the role as it was
    // before the script.
    before = wanderer();
    if (!before) return ::testing::AssertionFailure() << "the game peer has no role of " << kWanderer;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult hubButtonsAt(const Ref<Scene>& scene, Point at) {
    if (!scene) return ::testing::AssertionFailure() << "no running scene";
    // A node with the hub's tag but of another type also gives null here and counts as no hub.
    const auto hub = std::dynamic_pointer_cast<MainUILayer>(scene->getChildByTag(MainUILayer::kTag));
    if (!hub) return ::testing::AssertionFailure() << "no hub on the scene";
    const Ref<Node> buttons = hub->getNode("allBtnNd");
    if (!buttons) return ::testing::AssertionFailure() << "the hub has no allBtnNd";
    if (buttons->getPosition() != at) {
        return ::testing::AssertionFailure() << "the hub's buttons stand at (" << buttons->getPosition().x << ", "
                                             << buttons->getPosition().y << "), not (" << at.x << ", " << at.y << ")";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace vek::testkit
