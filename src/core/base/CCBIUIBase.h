#pragma once
// Base of animated panels (the hub, the fight layer, tabs): touch enabled (claims no touch of
// its own); the layout's timelines are kept; the root is a plain child.

#include "core/base/LayoutScreen.h"
#include "host/ui/VekUiWithAnimationLayer.h"

namespace vek {

class CCBIUIBase : public VekUiWithAnimationLayer, public LayoutScreen {
public:
    CCBIUIBase();
    const char* kind() const override { return "CCBIUIBase"; }
    Node& screenNode() override { return *this; }
    // The layout's timelines; null before a load with timelines.
    Ref<AnimationManager> getAnimationMgr() const { return getAnimationManager(); }
protected:
    bool keepsAnimations() const override { return true; }
    void keepAnimationManager(const Ref<AnimationManager>& manager) override { setAnimationManager(manager); }
};

}  // namespace vek
