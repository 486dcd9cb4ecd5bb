#pragma once
// The new-best-rank pop-up: the kept arena result's rank block (the rank, the new and old best
// rank, the places risen and the gold reward), shown once: init drops the kept result.

#include "core/base/CCBIDialogBase.h"

namespace vek {

class ArenaMyHistoryDialog : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "arena/c_jjc_historyrecord.ccbi";

    static Ref<ArenaMyHistoryDialog> create();
    const char* kind() const override { return "ArenaMyHistoryDialog"; }

    void init();
    void onSure(const Args& args = {});

protected:
    void bindings(LayoutBindings& b) override;
};

}  // namespace vek
