#pragma once
// The root of a running tree; as large as the window, anchor ignored.

#include "host/engine/Node.h"

namespace vek {

class Scene : public Node {
public:
    Scene();
    static Ref<Scene> create();
    const char* kind() const override { return "Scene"; }
};

}  // namespace vek
