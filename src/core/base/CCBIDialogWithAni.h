#pragma once
// Base of the fight-result dialogs: a modal dialog layer that keeps the layout's timelines;
// the root is a plain child.

#include "core/base/LayoutScreen.h"
#include "host/ui/VekDialogWithAnimationLayer.h"

namespace vek {

class CCBIDialogWithAni : public VekDialogWithAnimationLayer, public LayoutScreen {
public:
    CCBIDialogWithAni();
    const char* kind() const override { return "CCBIDialogWithAni"; }
    Node& screenNode() override { return *this; }
    Ref<AnimationManager> getAnimationMgr() const { return getAnimationManager(); }
protected:
    bool keepsAnimations() const override { return true; }
    void keepAnimationManager(const Ref<AnimationManager>& manager) override { setAnimationManager(manager); }
};

}  // namespace vek
