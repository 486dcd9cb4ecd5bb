#pragma once
// The synthesis window: the category accordion, the craftable-only toggle (on from the
// opening, its check mark on the toggle image) and the close control. getHcWindow gives the
// open window from its own slot, held weakly and empty once the window has left the scene.
//
// Openers it calls: "MainUILayer.showAllBtn" when it closes.

#include "core/base/CCBIDialogBase.h"
#include "hc/HcType.h"

namespace vek {

class HcWindow : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "person/c_hc_window.ccbi";
    static constexpr const char* kCheckFrame = "btn_select2.png";
    static constexpr int kCheckTag = 10;

    static Ref<HcWindow> create();
    const char* kind() const override { return "HcWindow"; }

    void initLayer();
    void onToggle(const Args& = {});
    void onExit(const Args& args = {});

    bool bToggle = false;
    const Ref<HcType>& accordion() const { return type_; }
    const Ref<Node>& toggleImage() const { return btnToggle; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Node> btnToggle;
    Ref<HcType> type_;
};

// The open synthesis window, or none.
Ref<HcWindow> getHcWindow();

}  // namespace vek
