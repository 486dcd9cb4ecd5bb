#pragma once
// The host's city scene as the core entry points see it: the city shown, the fight map of the
// next stage fight, and the road back from a fight. One per runtime (getCityScene()).
//
// The fight subsystem keeps a scene class of its own for the city it returns to; this one is
// the host's state, so it lives apart (vek::corehost).

#include <vector>

namespace vek::corehost {

class CityScene {
public:
    static CityScene& getCityScene();

    // The id of the city shown now (6601, 6602 ...); 0 before the host has shown one.
    int getSceneId() const { return sceneId_; }
    void setSceneId(int sceneId) { sceneId_ = sceneId; }

    // The fight map of the next stage fight (the stage window and the intro road set it).
    int sFightMap = 0;

    // Leaves the running scene for a new city scene, then reopens the screen of `code`
    // through the opener "addUIType". Every code is recorded.
    static void returnSceneWihtType(int code);
    const std::vector<int>& returnCodes() const { return returnCodes_; }

private:
    int sceneId_ = 0;
    std::vector<int> returnCodes_;
};

}  // namespace vek::corehost
