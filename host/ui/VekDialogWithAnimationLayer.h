#pragma once
// A modal dialog layer (see VekDialogLayer) that keeps the layout's AnimationManager.

#include "host/layout/AnimationManager.h"
#include "host/ui/VekDialogLayer.h"

namespace vek {

class VekDialogWithAnimationLayer : public VekDialogLayer {
public:
    static Ref<VekDialogWithAnimationLayer> create();
    const char* kind() const override { return "VekDialogWithAnimationLayer"; }

    void setAnimationManager(Ref<AnimationManager> manager) { animations_ = std::move(manager); }
    const Ref<AnimationManager>& getAnimationManager() const { return animations_; }

private:
    Ref<AnimationManager> animations_;
};

}  // namespace vek
