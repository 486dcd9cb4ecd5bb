#pragma once
// The host's stock dialog: Confirmation with OK, cancel and a toggle that stops further reminders. See StockDialog.

#include "host/ui/StockDialog.h"

namespace vek {

class Dialog3 : public StockDialog {
public:
    Dialog3() : StockDialog(true, true) {}
    static Ref<Dialog3> createFromCCBI();
    const char* kind() const override { return "Dialog3"; }

    void setQulCallBack(Callback ok, Callback cancel = {}, Callback toggle = {}) {
        setCallbacks(std::move(ok), std::move(cancel), std::move(toggle));
    }
};

}  // namespace vek
