/*
 * Has the contest screen refresh its points while still its child, then removes itself.
 */
#include "wudou/WudouShop.h"

#include "wudou/WudouLayer.h"

namespace vek {

void WudouShop::onExit(const Args&) {
    const Ref<Node> keep = refOf(this);
    if (auto* contest = dynamic_cast<WudouLayer*>(getParent())) contest->updateWudouValue();
    removeFromParentAndCleanup(true);
}

}  // namespace vek
