#pragma once
// The enhancement rules: a title above seven numbered rules in the help dialog's text area,
// whose content is 350 points high and shown from its top.

#include "core/widgets/HelpNormalDialog.h"

namespace vek {

class QianghuaHelp : public HelpNormalDialog {
public:
    static constexpr double kTextHeight = 350;

    // Makes the dialog and runs the frame's set-up.
    static Ref<QianghuaHelp> create();
    void init();
    const char* kind() const override { return "QianghuaHelp"; }
};

}  // namespace vek
