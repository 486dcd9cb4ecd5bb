#pragma once
// The arena defence editor (scheme 4), opened by the arena screen's defence-scheme button. Its
// action button saves the scheme and closes the window at once; the arena screen redraws its
// defence row when the server pushes the new scheme. A refused save still shows the server's
// text after the window has gone.

#include "fight/KfSchemeWindow.h"

namespace vek {

class DefendKfLayer : public KfSchemeWindow {
public:
    static constexpr const char* kLayout = "bronzeMan/c_tongren5.ccbi";
    static constexpr const char* kTitle = "防守技能调整";
    static constexpr int kScheme = 4;

    static Ref<DefendKfLayer> create();
    const char* kind() const override { return "DefendKfLayer"; }

    void init();
    void onFight(const Args& args) override;
};

}  // namespace vek
