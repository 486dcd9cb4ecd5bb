/*
 * Gives a cell the frame of its layout root and finds that root again by tag: a 200 × 100 root
 * anchored at (0.5, 0.5) stands at (100, 50).
 */
#include "core/base/CCBICellBase.h"

namespace vek {

CCBICellBase::CCBICellBase() = default;

Size CCBICellBase::getRootSize() const {
    const Ref<Node> root = getChildByTag(kRootTag);
    return root ? root->getContentSize() : Size{};
}

void CCBICellBase::placeRoot(const Ref<Node>& root) {
    addChild(root, 0, kRootTag);
    const Size size = root->getContentSize();
    const Point anchor = root->getAnchorPoint();
    setContentSize(size);
    setAnchorPoint(anchor);
    root->setPosition(size.width * anchor.x, size.height * anchor.y);
}

}  // namespace vek
