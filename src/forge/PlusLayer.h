#pragma once
// The whole-body set pop-up of one threshold (+5, +10 or +15): how many of the eight worn
// pieces reach it, and the row of "quanShenQh.data" for it, green once all eight do. It goes
// when the player touches outside its paper.

#include "core/base/CCBIContentDialogBase.h"

namespace vek {

class PlusLayer : public CCBIContentDialogBase {
public:
    static constexpr const char* kLayout = "person/b_tzxg2.ccbi";
    static constexpr const char* kTable = "quanShenQh.data";

    static Ref<PlusLayer> create();
    const char* kind() const override { return "PlusLayer"; }

    // `level` 5, 10 or 15; `count` the worn pieces at that level or above.
    void initLayer(int level, int count);
};

}  // namespace vek
