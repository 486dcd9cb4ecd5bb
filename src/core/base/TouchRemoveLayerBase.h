#pragma once
// Base of pop-ups that close on any touch; the layout root is a plain child.

#include "core/base/LayoutScreen.h"
#include "host/ui/TouchRemoveLayer.h"

namespace vek {

class TouchRemoveLayerBase : public TouchRemoveLayer, public LayoutScreen {
public:
    TouchRemoveLayerBase();
    const char* kind() const override { return "TouchRemoveLayerBase"; }
    Node& screenNode() override { return *this; }

protected:

};

}  // namespace vek
