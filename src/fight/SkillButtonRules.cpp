/*
 * Decides the button's state and look from plain values, without touching a node.
 */
#include "fight/SkillButtonRules.h"

#include <algorithm>

namespace vek {

bool skillButtonEnabled(const SkillButtonState& s) {
    return s.allowTouch && s.nowBlue >= s.cost && !s.inCoolDown && s.uses > 0;
}

SkillBlueLook skillBlueLook(const SkillButtonState& s, double innerForce) {
    SkillBlueLook look;
    if (s.uses <= 0) {
        look.nowBlue = s.nowBlue;
        look.disable = true;
        look.hideCoolDownRing = true;
        return look;
    }
    // With cost 40, a force of 30 fills 75 percent, while 55 is capped at 40 and the ring hides.
    look.nowBlue = std::min(innerForce, s.cost);
    if (s.allowTouch) {
        look.costRingVisible = look.nowBlue < s.cost;
        look.disable = look.costRingVisible || s.inCoolDown;
    } else {
        look.disable = true;
    }
    look.costPercent = s.cost > 0 ? look.nowBlue * 100.0 / s.cost : 0.0;
    return look;
}

// Adding 5 keeps a negative count in range: 7 gives 2 and -1 gives 4, so 170 and 340 past the
// anchor.
double stripX(double anchorX, int chosenCount) { return anchorX + (((chosenCount % 5) + 5) % 5) * 85.0; }

}  // namespace vek
