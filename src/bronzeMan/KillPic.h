#pragma once
// A kill mark on a beaten enemy of the trial strip: timeline "1" for an enemy just beaten, "2"
// for one beaten earlier.

#include "core/base/CCBIUIBase.h"

namespace vek {

class KillPic : public CCBIUIBase {
public:
    static constexpr const char* kLayout = "bronzeMan/c_tongren2_ani.ccbi";

    static Ref<KillPic> create();
    const char* kind() const override { return "KillPic"; }

    void init();
    // 1 "1", 2 "2"; any other index "1".
    void runActionByIndex(int index);
};

}  // namespace vek
