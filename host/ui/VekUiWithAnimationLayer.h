#pragma once
// The host's animated panel layer: touch enabled from creation but claims no touch of its own
// (the city under the hub stays touchable); keeps the layout's AnimationManager handed to it.

#include "host/engine/Layer.h"
#include "host/layout/AnimationManager.h"

namespace vek {

class VekUiWithAnimationLayer : public Layer {
public:
    VekUiWithAnimationLayer();
    static Ref<VekUiWithAnimationLayer> create();
    const char* kind() const override { return "VekUiWithAnimationLayer"; }

    void setAnimationManager(Ref<AnimationManager> manager) { animations_ = std::move(manager); }
    const Ref<AnimationManager>& getAnimationManager() const { return animations_; }

private:
    Ref<AnimationManager> animations_;
};

}  // namespace vek
