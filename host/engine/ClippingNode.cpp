/*
 * Builds a clipping node around a stencil, which may be null.
 */
#include "host/engine/ClippingNode.h"

namespace vek {

Ref<ClippingNode> ClippingNode::create(const Ref<Node>& stencil) {
    auto node = std::make_shared<ClippingNode>();
    node->setStencil(stencil);
    return node;
}

}  // namespace vek
