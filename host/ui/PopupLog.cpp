/*
 * Keeps what was shown and works out on request which dialogs are still open. Records hold dialogs
 * weakly, so logging one does not keep it alive.
 */
#include "host/ui/PopupLog.h"

#include <algorithm>

#include "host/ui/StockDialog.h"

namespace vek {

void PopupLog::recordDialog(const std::string& kind, const std::string& text, const Ref<StockDialog>& dialog) {
    dialogs_.push_back({kind, text, dialog});
}

std::vector<Ref<StockDialog>> PopupLog::openDialogs() const {
    std::vector<Ref<StockDialog>> open;
    for (const DialogRecord& record : dialogs_) {
        Ref<StockDialog> dialog = record.dialog.lock();
        // A dialog shown twice has two records but is listed once, at its first place.
        if (dialog && dialog->isRunning() && std::find(open.begin(), open.end(), dialog) == open.end()) {
            open.push_back(dialog);
        }
    }
    return open;
}

Ref<StockDialog> PopupLog::topDialog() const {
    const std::vector<Ref<StockDialog>> open = openDialogs();
    return open.empty() ? nullptr : open.back();
}

void PopupLog::clear() {
    toasts_.clear();
    dialogs_.clear();
}

}  // namespace vek
