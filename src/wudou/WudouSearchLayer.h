#pragma once
// The search overlay of the contest screen: a magnifier sweeping to and fro along an arc while
// the server looks for an opponent. Its close button asks the server to give the search up
// (501): accepted, it stops the screen's search tick and removes itself; refused, it shows the
// server's text and stays, and the search goes on. It expects its parent to be the contest
// screen.

#include "core/base/CCBIDialogBase.h"
#include "host/engine/Sprite.h"

namespace vek {

class WudouSearchLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "wudou/c_wdc_sxds.ccbi";
    static constexpr const char* kMagnifier = "pic_zoom.png";
    static constexpr int CANCEL_ID = 501;
    static constexpr double kSweep = 200;       // points to the right
    static constexpr double kArcHeight = 60;    // the arc's height above (and, back, below)
    static constexpr double kSweepSeconds = 1;  // each way

    static Ref<WudouSearchLayer> create();
    const char* kind() const override { return "WudouSearchLayer"; }

    void init();
    void onExit(const Args& args = {});

    const Ref<Sprite>& magnifier() const { return zoom_; }
    bool cancelWaiting() const { return cancelWaiting_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void cancelBack(const Args& args);

    Ref<Node> zoomBg;
    Ref<Sprite> zoom_;
    bool cancelWaiting_ = false;
};

}  // namespace vek
