#pragma once
// The host's city scene, as far as the fight scene and its dialogs use it: entering the city
// for the first time, and returning to it from a fight with a return-screen code (the host
// then calls addUIType with that code). Each entry replaces the running scene with a new city
// scene and is recorded.

#include <vector>

#include "host/engine/Scene.h"

namespace vek {

class CityScene : public Scene {
public:
    static Ref<CityScene> create();
    const char* kind() const override { return "CityScene"; }

    // The city after the scripted first fight.
    static void firstToScene();
    // Leaves the running scene for the city, then opens the screen of `code` ("addUIType").
    static void returnSceneWihtType(int code);

    // What the city was asked for, in this runtime.
    struct Entries {
        int firstEntries = 0;
        std::vector<int> returnCodes;
    };
    static const Entries& entries();
};

}  // namespace vek
