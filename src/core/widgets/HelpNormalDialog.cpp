/*
 * Builds a help dialog around a vertical scroll view. create() also runs init(), which loads the
 * layout and then uses the nodes it bound. setTextHeight() comes later, once the text's height is
 * known.
 */
#include "core/widgets/HelpNormalDialog.h"

namespace vek {

Ref<HelpNormalDialog> HelpNormalDialog::create() {
    Ref<HelpNormalDialog> dialog = makeScreen<HelpNormalDialog>();
    dialog->init();
    return dialog;
}

void HelpNormalDialog::bindings(LayoutBindings& b) {
    CCBIContentDialogBase::bindings(b);
    b.member("mainBg", mainBg_);
    b.member("txtBg", txtBg_);
    b.member("arrowPic", arrowPic_);
}

void HelpNormalDialog::init() {
    CCBReaderLoad(kLayout);
    if (mainBg_) {
        const Point centre = mainBg_->getPosition();
        const Size size = mainBg_->getContentSize();
        // Works from the centre to the lower left corner: a 600 by 800 background at (320, 480)
        // gives the rectangle (50, 100, 540, 760).
        setAllowSize(centre.x - size.width / 2 + 30, centre.y - size.height / 2 + 20, size.width - 60,
                     size.height - 40);
    }
    if (txtBg_) {
        const Size bg = txtBg_->getContentSize();
        // The margins are twice the view's position below, which centres it: 25 on each side, 20
        // above and below.
        const Size view{bg.width - 50, bg.height - 40};
        txtLayer_ = ScrollView::create(view);
        txtLayer_->setDirection(ScrollDirection::Vertical);
        txtLayer_->setTouchEnabled(true);
        txtLayer_->setPosition(25, 20);
        txtLayer_->setContentSize(view);
        txtBg_->addChild(txtLayer_);
    }
}

void HelpNormalDialog::setTextHeight(double height) {
    if (!txtLayer_) return;
    const Size view = txtLayer_->getViewSize();
    txtLayer_->setContentSize(Size{view.width, height});
    // Puts the content's top at the view's top: a 400 high view with 1000 of text gets offset
    // -600, with 300 of text +100.
    txtLayer_->setContentOffset(Point{0, view.height - height});
}

}  // namespace vek
