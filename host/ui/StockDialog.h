#pragma once
// Base of the host's stock dialogs (Dialog1, Dialog2, Dialog3): a modal dialog with a message
// label (tag 10) and a menu (tag 20) of buttons: OK (tag 1), cancel (tag 2), toggle (tag 3).
// addWithString(text) shows it on the running scene at z-order 1100 and records it in the
// PopupLog. OK and cancel close the dialog (removed with clean-up) and then run their
// callback with no arguments; the toggle flips its state and runs its callback, the dialog
// stays.

#include <string>

#include "host/engine/Label.h"
#include "host/engine/Menu.h"
#include "host/ui/VekDialogLayer.h"

namespace vek {

constexpr int kStockDialogZOrder = 1100;

class StockDialog : public VekDialogLayer {
public:
    enum ButtonTag { kOkTag = 1, kCancelTag = 2, kToggleTag = 3 };

    void addWithString(const std::string& text);
    const std::string& getText() const { return text_; }
    // Presses a button as a tap would; false when the dialog has no such button or is closed.
    bool pressOk();
    bool pressCancel();
    bool pressToggle();
    bool isToggled() const { return toggled_; }
    bool hasCancel() const { return hasCancel_; }
    bool hasToggle() const { return hasToggle_; }

protected:
    StockDialog(bool withCancel, bool withToggle);
    void build();
    void setCallbacks(Callback ok, Callback cancel, Callback toggle);
    void dropCallbacks() override;
    void describeFields(std::string& out) const override;

private:
    void onButton(const Args& args);
    bool press(int tag);

    std::string text_;
    Ref<Label> label_;
    Ref<Menu> menu_;
    Callback onOk_;
    Callback onCancel_;
    Callback onToggle_;
    bool hasCancel_;
    bool hasToggle_;
    bool toggled_ = false;
    bool closed_ = false;
};

}  // namespace vek
