#pragma once
// The contest's window editor (scheme 7). It offers every learned art, ultimates included, keeps
// the frame's help button, and with more than 12 arts its grid does not open at the first row.
// Its action button saves the scheme and closes the window at once; a refused save still
// shows the server's text. No screen opens it yet.

#include "fight/KfSchemeWindow.h"

namespace vek {

class WudouAdjustLayer : public KfSchemeWindow {
public:
    static constexpr const char* kLayout = "bronzeMan/c_tongren5.ccbi";
    static constexpr const char* kTitle = "防守技能调整";
    static constexpr int kScheme = 7;

    static Ref<WudouAdjustLayer> create();
    const char* kind() const override { return "WudouAdjustLayer"; }

    void init();
    void onFight(const Args& args) override;
};

}  // namespace vek
