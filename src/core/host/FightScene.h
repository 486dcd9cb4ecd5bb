#pragma once
// The host's fight scene: the stage's day flag and map, the road back to the city, and the
// host's call that starts the scripted first fight on the fight layer it holds (the layer
// leaves its handler here when it is added).

#include "host/base/Callback.h"
#include "host/engine/Scene.h"

namespace vek {

class FightScene : public Scene {
public:
    static Ref<FightScene> create(bool isDay, int mapId);
    const char* kind() const override { return "FightScene"; }

    bool isDay() const { return isDay_; }
    int getMapId() const { return mapId_; }
    // Leaves the fight for the city: while this scene runs, the running scene becomes a new
    // city scene. Every call is counted.
    void returnCityScene();
    int cityReturns() const { return cityReturns_; }

    // The host starts the scripted first fight; nothing happens before a handler is set.
    void storyCallBack();
    void setStoryCallBack(Callback handler) { story_ = std::move(handler); }

protected:
    void dropCallbacks() override { story_ = Callback(); }

private:
    bool isDay_ = true;
    int mapId_ = 0;
    int cityReturns_ = 0;
    Callback story_;
};

}  // namespace vek
