#pragma once
// Base of pop-ups that close when touched outside their content rectangle (setAllowSize).
// The dialog takes the root's content size, anchor point and ignore-anchor flag; the root
// stands at (0, 0) when the flag is set, else at (width × anchor x, height × anchor y).

#include "core/base/LayoutScreen.h"
#include "host/ui/ContentDialogLayer.h"

namespace vek {

class CCBIContentDialogBase : public ContentDialogLayer, public LayoutScreen {
public:
    CCBIContentDialogBase();
    const char* kind() const override { return "CCBIContentDialogBase"; }
    Node& screenNode() override { return *this; }

protected:
    void placeRoot(const Ref<Node>& root) override;
};

}  // namespace vek
