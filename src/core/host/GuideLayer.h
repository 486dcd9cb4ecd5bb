#pragma once
// The host's tutorial overlay: GuideLayer::getInstance(). There is no overlay here: a started
// guide is recorded and marked in the game manager's guide state, and the hold and re-check
// calls are recorded for the screens and tests that look. Its pointer is GuideClick.

#include <string>
#include <vector>

namespace vek {

class GuideLayer {
public:
    static GuideLayer& getInstance();

    // Starts a guide of step ids joined by "|"; the game manager then reports a running guide
    // on its first step, and the guide-begin event of GameDataSingle runs.
    void setGuideArray(const std::string& steps);
    // Ends the running guide: the game manager reports none, and the guide-end event runs.
    void finishGuide();
    // Holds the running guide while true.
    void setIsDelayTime(bool hold) { held_ = hold; }
    bool isDelayTime() const { return held_; }
    // Lets a held guide re-check its step.
    void updateGuide() { ++updates_; }

    const std::vector<std::string>& startedGuides() const { return started_; }
    int updateCount() const { return updates_; }

private:
    std::vector<std::string> started_;
    bool held_ = false;
    int updates_ = 0;
};

}  // namespace vek
