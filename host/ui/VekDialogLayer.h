#pragma once
// The host's modal dialog layer: touch enabled from creation, priority -128, swallowing and
// modal (it claims every touch that reaches it, so nothing below it is touched; its own
// menus and buttons, drawn above it, get touches first). A dialog used as a plain animation
// node inside another screen (setIsUsedForQul(true)) takes no touches.

#include "host/engine/Layer.h"

namespace vek {

constexpr int kDialogTouchPriority = -128;

class VekDialogLayer : public Layer {
public:
    VekDialogLayer();
    static Ref<VekDialogLayer> create();
    const char* kind() const override { return "VekDialogLayer"; }

    void setVEKTouchedPriority(int priority) { setTouchPriority(priority); }
    int getVEKTouchedPriority() const { return getTouchPriority(); }
    void setIsUsedForQul(bool used) { usedForQul_ = used; }
    bool getIsUsedForQul() const { return usedForQul_; }

    bool takesTouches() const override { return !usedForQul_ && Layer::takesTouches(); }

private:
    bool usedForQul_ = false;
};

}  // namespace vek
