#pragma once
// The contest's rules: a title and four numbered rules, wrapped to the scroll area; the text
// area is as tall as the text plus a margin and opens at its top.

#include "core/widgets/HelpNormalDialog.h"

namespace vek {

class WudouHelpLayer : public HelpNormalDialog {
public:
    static constexpr double kTitleSize = 20;
    static constexpr double kRuleSize = 17;
    static constexpr double kGap = 10;
    static constexpr double kMargin = 20;

    static Ref<WudouHelpLayer> create();
    const char* kind() const override { return "WudouHelpLayer"; }

    void init();
    double textHeight() const { return textHeight_; }

private:
    double textHeight_ = 0;
};

}  // namespace vek
