#pragma once
// The host's stock dialog: Message with an OK button. See StockDialog.

#include "host/ui/StockDialog.h"

namespace vek {

class Dialog1 : public StockDialog {
public:
    Dialog1() : StockDialog(false, false) {}
    static Ref<Dialog1> createFromCCBI();
    const char* kind() const override { return "Dialog1"; }

    void setQulCallBack(Callback ok) { setCallbacks(std::move(ok), {}, {}); }
};

}  // namespace vek
