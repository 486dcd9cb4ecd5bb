#pragma once
// A pop-up the arena screen holds and shows again: a touch outside its content rectangle takes
// it off its parent without clean-up, so on its next showing its rows, buttons and timers are
// as they were (a timer waits while the pop-up is off the scene).

#include "core/base/CCBIContentDialogBase.h"

namespace vek {

class HeldContentDialog : public CCBIContentDialogBase {
public:
    bool onTouchBegan(const Touch& touch) override;
    // Takes the pop-up off its parent, keeping it whole.
    void hide();
};

}  // namespace vek
