#pragma once
// The host's scene object under the scene base.

#include "host/engine/Scene.h"

namespace vek {

class BaseScene : public Scene {
public:
    static Ref<BaseScene> create();
    const char* kind() const override { return "BaseScene"; }
};

}  // namespace vek
