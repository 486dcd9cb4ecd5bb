#pragma once
// Base of list rows, icons and small widgets: a plain layer without touch. The layout root is
// the child tagged 100 at z-order 0; the cell takes the root's content size and anchor point
// and the root stands at (width × anchor x, height × anchor y), so both cover one frame.

#include "core/base/LayoutScreen.h"
#include "host/engine/Layer.h"

namespace vek {

class CCBICellBase : public Layer, public LayoutScreen {
public:
    CCBICellBase();
    const char* kind() const override { return "CCBICellBase"; }
    Node& screenNode() override { return *this; }
    static constexpr int kRootTag = 100;
    // The content size of the root (child tagged 100); 0 × 0 before a load.
    Size getRootSize() const;
protected:
    void placeRoot(const Ref<Node>& root) override;
};

}  // namespace vek
