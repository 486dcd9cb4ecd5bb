#pragma once
// A stage's box mark on the trial strip: its timelines show the box closed, ready to open, just
// opened and opened earlier. It keeps whether it was last drawn ready to open, so a box opened
// since plays the opening.

#include <iterator>

#include "core/base/CCBIUIBase.h"

namespace vek {

class BoxCell : public CCBIUIBase {
public:
    static constexpr const char* kLayout = "bronzeMan/c_tongren2_box.ccbi";
    static constexpr const char* kTimelines[] = {"closed", "canopen", "opend1", "opend2"};

    static Ref<BoxCell> create();
    const char* kind() const override { return "BoxCell"; }

    void init();
    // 0 "closed", 1 "canopen", 2 "opend1", 3 "opend2"; any other index "closed".
    void runActionByIndex(int index);
    bool getIsCanOpen() const { return isCanOpen_; }
    void setIsCanOpen(bool canOpen) { isCanOpen_ = canOpen; }

private:
    bool isCanOpen_ = false;
};

}  // namespace vek
