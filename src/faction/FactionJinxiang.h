#pragma once
// The incense dialog: three offerings, told apart by their buttons' tags (11, 12, 13 give the
// types 0, 1, 2). Each sends command 15; its reply's "desp" shows whatever the result, and the
// dialog stays for another offering.

#include "core/base/CCBIDialogBase.h"

namespace vek {

class FactionJinxiang : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "bangpai/c_gp_activity_1.ccbi";

    static Ref<FactionJinxiang> create();
    const char* kind() const override { return "FactionJinxiang"; }

    void init();
    // args[2]: the pressed button (its tag picks the offering).
    void onSure(const Args& args);
    using CCBIDialogBase::onExit;
    void onExit(const Args& args);
    void onContributeBack(const Args& args);

protected:
    void bindings(LayoutBindings& b) override;
};

}  // namespace vek
