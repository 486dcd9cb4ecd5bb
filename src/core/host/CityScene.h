#pragma once
// The host's city scene: the city shown, the fight map of the next stage fight, the roads into
// the city (the first entry after the login or the scripted first fight, and the return from a
// fight) and the hero's figure shown in it. One per runtime (getCityScene()); headless, it keeps
// what it was told and counts what it was asked for.
//
// The state is the runtime's singleton, not a node: the scene each entry puts on the director
// is a fresh one from createScene().

#include <vector>

#include "host/base/Object.h"

namespace vek {
class PlayerData;
class Scene;
}  // namespace vek

namespace vek::corehost {

class CityScene {
public:
    static CityScene& getCityScene();

    // The id of the city shown now (6601, 6602 ...); 0 before the host has shown one. Every city
    // the host builds takes it from the role's "sceneId" (of gPlayer), the city the role stands
    // in, kHomeCity when the role has none.
    static constexpr int kHomeCity = 6601;
    int getSceneId() const { return sceneId_; }
    void setSceneId(int sceneId) { sceneId_ = sceneId; }
    // A change of the role's data: a positive "sceneId" other than the city shown moves the
    // player there. While a city scene runs, a new city scene replaces it, its hub is built
    // ("getMainUI") and a trace to an NPC of the new city walks on (TaskTrace::traceNpc);
    // elsewhere (a fight) the next city built is the new one. Without one nothing changes.
    void followRole(const PlayerData& data);
    // Cities changed while a city scene ran.
    int cityChanges() const { return cityChanges_; }

    // The fight map of the next stage fight (the stage window and the intro road set it).
    int sFightMap = 0;

    // Leaves the running scene for a new city scene, builds its hub ("getMainUI"), then
    // reopens the screen of `code` through the opener "addUIType". Every code is recorded.
    static void returnSceneWihtType(int code);
    const std::vector<int>& returnCodes() const { return returnCodes_; }

    // --- Entering the city
    // A new, empty scene named "city" for the director.
    static Ref<Scene> createScene();
    // The city in place of the running scene, after the login or the scripted first fight.
    static void firstToScene();
    int firstEntries() const { return firstEntries_; }

    // --- The hero's figure
    // The level shown over the hero's figure.
    void setPlayerLev(int level) { shownLevel_ = level; }
    int shownLevel() const { return shownLevel_; }
    // Redraws the figure and its level after a rise.
    void updatePlayer() { ++playerUpdates_; }
    void updatePlayerLev() { ++levelUpdates_; }
    int playerUpdates() const { return playerUpdates_; }
    int levelUpdates() const { return levelUpdates_; }

private:
    int sceneId_ = 0;
    int cityChanges_ = 0;
    std::vector<int> returnCodes_;
    int firstEntries_ = 0;
    int shownLevel_ = 0;
    int playerUpdates_ = 0;
    int levelUpdates_ = 0;
};

}  // namespace vek::corehost

namespace vek {
// Every subsystem names the one city scene as vek::CityScene.
using corehost::CityScene;
}  // namespace vek
