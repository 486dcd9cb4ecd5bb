#pragma once
// The fly-in of a newly unlocked feature: its icon stands in a pop-up until the player touches
// (from 1.4 s on), then flies to the feature's place and the pop-up goes. A running guide is held
// while it stands; a pop-up that goes before its flight ends (its scene went) lets the guide go.

#include <string>

#include "core/base/CCBIDialogBase.h"
#include "host/engine/Geometry.h"

namespace vek {

class UiOpenLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "dialog/c_notic_huodong_3.ccbi";
    static constexpr int kZOrder = 511;
    static constexpr double kTouchDelay = 1.4;
    static constexpr double kMoveTime = 0.5;
    static constexpr int kTouchPriority = -129;

    static Ref<UiOpenLayer> create();
    const char* kind() const override { return "UiOpenLayer"; }

    // Shows the icon `frameName`; `target` is in screen coordinates; `moveCallback` (may be
    // empty) runs when the icon starts to fly. Adds itself to the running scene.
    void initLayerAndShow(Point target, const std::string& frameName, Callback moveCallback);

    bool takesTouchesNow() const { return armed_ && !moving_; }
    bool isMoving() const { return moving_; }
    // The target in the space of the icon's parent.
    Point localTarget() const { return target_; }

    void onExit() override;

protected:
    void bindings(LayoutBindings& b) override;

private:
    void onArmed();
    void onTouch(const Args& args);
    void onMoveEnd();

    Ref<Node> iconNd;
    Point target_;
    Callback moveCallback_;
    bool armed_ = false;
    bool moving_ = false;
    bool holdsGuide_ = false;
};

}  // namespace vek
