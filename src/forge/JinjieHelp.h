#pragma once
// The tier-advance rules: a title above four numbered rules in the help dialog's text area,
// whose content keeps the size of the visible area and is shown from its top.

#include "core/widgets/HelpNormalDialog.h"

namespace vek {

class JinjieHelp : public HelpNormalDialog {
public:
    // Makes the dialog and runs the frame's set-up.
    static Ref<JinjieHelp> create();
    void init();
    const char* kind() const override { return "JinjieHelp"; }
};

}  // namespace vek
