#pragma once
// Base scene loaded at start-up that nothing creates; no touch of its own; the root is a plain child.

#include "core/base/LayoutScreen.h"
#include "host/ui/BaseScene.h"

namespace vek {

class CCBBaseScene : public BaseScene, public LayoutScreen {
public:
    CCBBaseScene();
    const char* kind() const override { return "CCBBaseScene"; }
    Node& screenNode() override { return *this; }

protected:

};

}  // namespace vek
