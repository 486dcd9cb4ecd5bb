#pragma once
// The host's scenes around the logic, on the main loop (rt().get<SceneHost>(), install() once):
// - replaceSceneQul(2) after role creation enters the city;
// - a city scene on the director gets the hub (getMainUI) once;
// - fight records waiting while no fight scene runs get a fight scene (StartFightScene) when
//   they begin with a set-up record, and are dropped as left over otherwise; while the fight
//   hold is on (GameDataSingle::setIsDelayFight) they wait untouched;
// - the current fight simulation is ticked every frame with the frame time (onSimFightTick);
// - "returnCityScene" (asked by the simulation when its end is refused) leaves a running
//   fight scene for the city.

#include "host/base/Object.h"

namespace vek {

class Scene;

class SceneHost {
public:
    SceneHost() = default;
    ~SceneHost();
    SceneHost(const SceneHost&) = delete;
    SceneHost& operator=(const SceneHost&) = delete;

    void install();

private:
    void onFrame();
    void startFightIfQueued(const Ref<Scene>& running);
    void buildHubOnCity(const Ref<Scene>& running);

    int pollerId_ = 0;
    double lastClock_ = -1.0;
    WeakRef<Scene> hubScene_;
};

}  // namespace vek
