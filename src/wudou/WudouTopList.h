#pragma once
// The contest tops: a week tab (505) and a day tab (506), each page made on its tab's first
// visit and kept while the window is open, so switching tabs sends nothing more. The
// disabled tab button marks the open tab; a hidden page is invisible and out of reach of
// touches.

#include "core/base/CCBIDialogBase.h"
#include "host/engine/ControlButton.h"
#include "wudou/WudouScoreListLayer.h"

namespace vek {

class WudouTopList : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "wudou/c_wdc_phb.ccbi";
    static constexpr Point kHiddenAt{-10000, -10000};

    static Ref<WudouTopList> create();
    const char* kind() const override { return "WudouTopList"; }

    void init();
    void onWeek(const Args& args = {});
    void onDay(const Args& args = {});
    void onExit(const Args& args = {});

    const Ref<WudouScoreListLayer>& weekPage() const { return week_; }
    const Ref<WudouScoreListLayer>& dayPage() const { return day_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void showPage(Ref<WudouScoreListLayer>& shown, const Ref<WudouScoreListLayer>& hidden, int command);

    Ref<ControlButton> scoreBtn;
    Ref<ControlButton> awardBtn;
    Ref<Node> mainBg;
    Ref<WudouScoreListLayer> week_;
    Ref<WudouScoreListLayer> day_;
};

}  // namespace vek
