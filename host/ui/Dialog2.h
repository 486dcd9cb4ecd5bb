#pragma once
// The host's stock dialog: Confirmation with OK and cancel. See StockDialog.

#include "host/ui/StockDialog.h"

namespace vek {

class Dialog2 : public StockDialog {
public:
    Dialog2() : StockDialog(true, false) {}
    static Ref<Dialog2> createFromCCBI();
    const char* kind() const override { return "Dialog2"; }

    void setQulCallBack(Callback ok, Callback cancel = {}) { setCallbacks(std::move(ok), std::move(cancel), {}); }
};

}  // namespace vek
