/*
 * Clips drawing with a stencil layer of the node's size, and touches with the node's world
 * bounding box.
 */
#include "core/host/ClipNode.h"

#include "host/engine/LayerColor.h"

namespace vek {

Ref<ClipNode> ClipNode::create(Size size) {
    auto node = std::make_shared<ClipNode>();
    node->setContentSize(size);
    node->setStencil(LayerColor::create(Color4B{255, 255, 255, 255}, size.width, size.height));
    return node;
}

Rect ClipNode::clipRect() const { return worldBoundingBox(); }

}  // namespace vek
