/*
 * Closes the shop, holding a reference so removal cannot destroy it mid-call.
 */
#include "bronzeMan/BronzeShop.h"

namespace vek {

void BronzeShop::onExit(const Args&) {
    const Ref<Node> keep = refOf(this);
    removeFromParentAndCleanup(true);
}

}  // namespace vek
