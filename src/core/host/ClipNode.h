#pragma once
// The host's clipping node: draws its children only inside its rectangle, (0, 0) to its size
// in its own space, and keeps touches outside that rectangle from its children. Anchor (0, 0).

#include "host/engine/ClippingNode.h"

namespace vek {

class ClipNode : public ClippingNode {
public:
    static Ref<ClipNode> create(Size size);
    const char* kind() const override { return "ClipNode"; }

    // The clip rectangle in world space.
    Rect clipRect() const;
    bool touchReachesChildren(Point world) const override { return clipRect().contains(world); }
};

}  // namespace vek
