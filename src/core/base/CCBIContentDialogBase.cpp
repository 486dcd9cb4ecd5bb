/*
 * Gives a dialog the size, anchor point and ignore-anchor flag of its layout root, so both cover
 * one frame.
 */
#include "core/base/CCBIContentDialogBase.h"

namespace vek {

CCBIContentDialogBase::CCBIContentDialogBase() = default;

void CCBIContentDialogBase::placeRoot(const Ref<Node>& root) {
    addChild(root, 0);
    const Size size = root->getContentSize();
    const Point anchor = root->getAnchorPoint();
    const bool ignore = root->isIgnoreAnchorPointForPosition();
    setContentSize(size);
    setAnchorPoint(anchor);
    ignoreAnchorPointForPosition(ignore);
    // The flag decides the place: (0, 0) when set, otherwise the anchor's offset.
    root->setPosition(ignore ? Point{0, 0} : Point{size.width * anchor.x, size.height * anchor.y});
}

}  // namespace vek
