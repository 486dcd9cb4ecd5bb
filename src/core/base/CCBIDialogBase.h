#pragma once
// Base of full screens and modal dialogs: a modal dialog layer, touch enabled; the layout root is a plain child.

#include "core/base/LayoutScreen.h"
#include "host/ui/VekDialogLayer.h"

namespace vek {

class CCBIDialogBase : public VekDialogLayer, public LayoutScreen {
public:
    CCBIDialogBase();
    const char* kind() const override { return "CCBIDialogBase"; }
    Node& screenNode() override { return *this; }

protected:

};

}  // namespace vek
