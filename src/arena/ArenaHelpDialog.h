#pragma once
// The arena's rules and rewards: the reward for the current rank, the fight rules, the rules of
// the best-rank reward, and the daily reward of every "rank.data" row, in scrolling text that
// opens at its top. The text is at least 1083 points high, and taller when the rows need it.

#include "arena/ArenaRules.h"
#include "core/widgets/HelpNormalDialog.h"

namespace vek {

class ArenaHelpDialog : public HelpNormalDialog {
public:
    static constexpr const char* kTable = "rank.data";
    static constexpr double kMinTextHeight = 1083;
    static constexpr double kHeadingSize = 20;
    static constexpr double kTextSize = 17;
    static constexpr double kRowStep = 23;
    static constexpr double kColumnGap = 20;
    // At most this many table rows are shown.
    static constexpr size_t kRowLimit = 2000;

    static Ref<ArenaHelpDialog> create();
    const char* kind() const override { return "ArenaHelpDialog"; }

    void init(const ArenaAward& award, const ArenaPlayer& own);
    double textHeight() const { return textHeight_; }

private:
    double textHeight_ = 0;
};

}  // namespace vek
