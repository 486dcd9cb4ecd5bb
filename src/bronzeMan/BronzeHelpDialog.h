#pragma once
// The trial's rules: a title and five numbered rules in black, wrapped to the scroll area.
// Text taller than the visible area scrolls from its top; shorter text fills exactly the view
// and the scroll arrow is hidden.

#include "core/widgets/HelpNormalDialog.h"

namespace vek {

class BronzeHelpDialog : public HelpNormalDialog {
public:
    static constexpr double kTitleSize = 20;
    static constexpr double kRuleSize = 17;
    static constexpr double kTitleGap = 15;
    static constexpr double kRuleGap = 5;
    static constexpr double kRuleIndent = 20;

    static Ref<BronzeHelpDialog> create();
    const char* kind() const override { return "BronzeHelpDialog"; }

    void init();
    double textHeight() const { return textHeight_; }
    bool scrolls() const { return scrolls_; }

private:
    double textHeight_ = 0;
    bool scrolls_ = false;
};

}  // namespace vek
