#pragma once
// The host's fight scene: the stage's day flag and map, the road back to the city, and the
// host's call that starts the scripted first fight on the layer it holds.

#include "host/engine/Scene.h"

namespace vek {

class FightLayer;

class FightScene : public Scene {
public:
    static Ref<FightScene> create(bool isDay, int mapId);
    const char* kind() const override { return "FightScene"; }

    bool isDay() const { return isDay_; }
    int getMapId() const { return mapId_; }
    // Leaves the fight for the city (the running scene becomes a city scene).
    void returnCityScene();
    int cityReturns() const { return cityReturns_; }
    // The host starts the scripted first fight on its fight layer.
    void storyCallBack();
    // The fight layer among the children, or null.
    Ref<FightLayer> fightLayer() const;

private:
    bool isDay_ = true;
    int mapId_ = 0;
    int cityReturns_ = 0;
};

}  // namespace vek
