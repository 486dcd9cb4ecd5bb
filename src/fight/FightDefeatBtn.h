#pragma once
// The advice inside a lost fight's result dialog: up to six buttons to screens where the
// player grows stronger, each shown once the main quest has opened its feature. A tap closes
// the result dialog and returns to the city with the button's return-screen code.

#include "core/base/CCBICellBase.h"
#include "host/engine/Label.h"

namespace vek {

class FightDefeatBtn : public CCBICellBase {
public:
    static Ref<FightDefeatBtn> create();
    const char* kind() const override { return "FightDefeatBtn"; }

    void init();
    // The result dialog's close callback; kept, the advice closes the dialog itself.
    void setCloseFunc(Callback close) { close_ = std::move(close); }

    void onCanwu(const Args& args);
    void onYaowu(const Args& args);
    void onJingmai(const Args& args);
    void onWuxue(const Args& args);
    void onDuanzao(const Args& args);
    void onXinfa(const Args& args);

protected:
    void bindings(LayoutBindings& b) override;

private:
    void leaveWith(int code);

    Ref<Label> txt;
    Callback close_;
};

}  // namespace vek
