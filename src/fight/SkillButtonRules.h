#pragma once
// The special-move button's rules: when it is enabled, what an inner-force update shows, and
// where a chosen button waits in the strip.

namespace vek {

struct SkillButtonState {
    double cost = 0.0;     // inner force the move needs
    double nowBlue = 0.0;  // inner force gathered, never above the cost
    int uses = 0;          // uses left
    bool inCoolDown = false;
    bool allowTouch = true;
};

// Enabled exactly when touch is allowed, the cost is met, it is not cooling down and it has uses.
bool skillButtonEnabled(const SkillButtonState& s);

// What an inner-force update does to the button's look. It never enables the button.
struct SkillBlueLook {
    double nowBlue = 0.0;
    bool disable = false;          // the button is disabled
    bool costRingVisible = false;  // the cost ring shows
    bool hideCoolDownRing = false;
    double costPercent = 0.0;      // cost ring fill
};
SkillBlueLook skillBlueLook(const SkillButtonState& s, double innerForce);

// A chosen move's place in the strip: anchor x + (count mod 5) × 85.
double stripX(double anchorX, int chosenCount);

}  // namespace vek
