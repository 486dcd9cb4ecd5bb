#pragma once
// The frame of the scrolling help dialogs. A help dialog derives from it and runs this init()
// in its creator; its own init (run by the opener) fills txtLayer with labels and sets the
// text's height (setTextHeight). The host removes the dialog when the player touches outside
// its content rectangle: the background inset by 30 points left and right, 20 top and bottom.

#include "core/base/CCBIContentDialogBase.h"
#include "host/engine/ScrollView.h"

namespace vek {

class HelpNormalDialog : public CCBIContentDialogBase {
public:
    static constexpr const char* kLayout = "help/c_helpfile.ccbi";

    static Ref<HelpNormalDialog> create();
    void init();
    const char* kind() const override { return "HelpNormalDialog"; }

    const Ref<ScrollView>& getTxtLayer() const { return txtLayer_; }
    const Ref<Node>& getArrowPic() const { return arrowPic_; }

    // Sets the scroll content's height and scrolls to the top line, even when the text is
    // shorter than the view.
    void setTextHeight(double height);

protected:
    void bindings(LayoutBindings& b) override;

    Ref<Node> mainBg_;
    Ref<Node> txtBg_;
    Ref<Node> arrowPic_;
    Ref<ScrollView> txtLayer_;
};

}  // namespace vek
