#pragma once
// The stage window: the screen before a dungeon stage is fought. It is opened for a normal
// stage id and shows one of two panels, the normal panel for that id or the elite panel for
// the id plus 10000; mode 1 shows the normal one, any other mode the elite one, and a window
// keeps the panel it opened with. While the window stands on a scene the city scene's fight
// map is the stage's; once it leaves, -1.
//
// getFubenLayer() gives the open window (held weakly), or null; it never builds one.

#include <array>

#include "core/base/CCBIDialogBase.h"
#include "host/engine/Label.h"

namespace vek {

class FubenILayer;

class FubenWLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "fuben/c_fuben_window.ccbi";
    static constexpr int kNormalMode = 1;
    static constexpr double kHiddenPanelY = 1000;

    static Ref<FubenWLayer> create();
    const char* kind() const override { return "FubenWLayer"; }

    // The stage's six values; called before init.
    void setFubenData(int fid, int star, int count, int jingStar, int fightCount, int buyCount);
    // Mode 1 the normal panel; any other mode, or none, the elite panel.
    void init(int mode = 0);

    // The window's one close (layout close button, the callers of getFubenLayer).
    using CCBIDialogBase::onExit;
    void onExit(const Args& args);
    void onBtnNormal(const Args& args = {});
    void onBtnElite(const Args& args = {});
    void onBackLogin(const Args& args = {});
    void onBackServer(const Args& args = {});

    int getFid() const { return fid_; }
    // The six values of setFubenData, in its order.
    std::array<int, 6> getFubenData() const { return {fid_, star_, count_, jingStar_, fightCount_, buyCount_}; }
    // The panel shown now; null before init.
    Ref<FubenILayer> shownPanel() const;
    Ref<FubenILayer> normalPanel() const { return panels_[0]; }
    Ref<FubenILayer> elitePanel() const { return panels_[1]; }
    const Ref<Label>& nameLabel() const { return fubenName; }

    // Node exit: the next fight uses no stage's map.
    void onExit() override;

protected:
    void bindings(LayoutBindings& b) override;

private:
    void showPanel(bool elite);

    Ref<Node> btnNormal;
    Ref<Node> btnElite;
    Ref<Label> fubenName;
    std::array<Ref<FubenILayer>, 2> panels_;
    int fid_ = 0;
    int star_ = 0;
    int count_ = 0;
    int jingStar_ = 0;
    int fightCount_ = 0;
    int buyCount_ = 0;
    bool closed_ = false;
};

// The open stage window, or null.
Ref<FubenWLayer> getFubenLayer();

}  // namespace vek
