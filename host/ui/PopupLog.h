#pragma once
// What the stock pop-ups showed, for tests: rt().get<PopupLog>().

#include <string>
#include <vector>

#include "host/base/Object.h"

namespace vek {

class StockDialog;

class PopupLog {
public:
    struct DialogRecord {
        std::string kind;  // "Dialog1", "Dialog2", "Dialog3"
        std::string text;
        WeakRef<StockDialog> dialog;
    };

    void recordToast(const std::string& text) { toasts_.push_back(text); }
    void recordDialog(const std::string& kind, const std::string& text, const Ref<StockDialog>& dialog);

    // Toast texts in the order shown.
    const std::vector<std::string>& toasts() const { return toasts_; }
    // Every dialog shown, in order.
    const std::vector<DialogRecord>& dialogs() const { return dialogs_; }
    // Dialogs still standing on a running scene, oldest first.
    std::vector<Ref<StockDialog>> openDialogs() const;
    // The newest open dialog; null when none.
    Ref<StockDialog> topDialog() const;
    void clear();

private:
    std::vector<std::string> toasts_;
    std::vector<DialogRecord> dialogs_;
};

}  // namespace vek
