#pragma once
// A pop-up removed (with clean-up) by the "began" of any touch that reaches it. Touch enabled,
// priority -128, swallowing and modal.

#include "host/engine/Layer.h"

namespace vek {

class TouchRemoveLayer : public Layer {
public:
    TouchRemoveLayer();
    static Ref<TouchRemoveLayer> create();
    const char* kind() const override { return "TouchRemoveLayer"; }

    bool onTouchBegan(const Touch& touch) override;
};

}  // namespace vek
