#pragma once
// The new-art card of a comprehension reveal: the manual's name, the art's kind and its
// quality as stars that pop in. It takes no touches for its first second; after that it takes
// every touch before the reveal below it, and releasing one removes it and calls back.

#include "core/base/CCBIDialogBase.h"
#include "host/engine/Label.h"

namespace vek {

class CanWuNewSkill : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "wu/c_canwu_newskill.ccbi";
    static constexpr const char* kStarFrame = "star2.png";
    static constexpr double kTouchDelay = 1.0;
    static constexpr double kStarDelay = 0.75;
    static constexpr double kStarGrow = 0.14;
    static constexpr double kStarSettle = 0.11;
    static constexpr double kStarPeak = 1.4;
    static constexpr int kTouchPriority = -130;  // before the reveal's layer

    static Ref<CanWuNewSkill> create();
    const char* kind() const override { return "CanWuNewSkill"; }

    // `name` of the manual, the art's "_weaponType" and "quality"; `onClosed` runs once the
    // card is tapped away.
    void init(const std::string& name, int weaponType, int quality, Callback onClosed);
    bool takesTouchesNow() const { return armed_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void arm();
    void onTouch(const Args& args);

    Ref<Label> wgName;
    Ref<Label> typeName;
    Callback onClosed_;
    bool armed_ = false;
};

}  // namespace vek
