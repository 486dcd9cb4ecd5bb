#pragma once
// Base loaded at start-up that nothing creates: as CCBIDialogBase.

#include "core/base/LayoutScreen.h"
#include "host/ui/VekDialogLayer.h"

namespace vek {

class CCBIBase : public VekDialogLayer, public LayoutScreen {
public:
    CCBIBase();
    const char* kind() const override { return "CCBIBase"; }
    Node& screenNode() override { return *this; }

protected:

};

}  // namespace vek
