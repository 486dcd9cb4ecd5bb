#pragma once
// The two-button confirmation. It sets no message and never closes itself: the caller adds its
// message labels, adds the dialog under a tag of its own and removes it in both functions.

#include <functional>

#include "core/base/CCBIDialogBase.h"

namespace vek {

class DaseDialog2 : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "dialog/c_dialog2.ccbi";
    using Func = std::function<void()>;

    static Ref<DaseDialog2> create();
    void init(Func sureFunc, Func cancelFunc);
    const char* kind() const override { return "DaseDialog2"; }

    void onSure(const Args& args);
    void onCancel(const Args& args);

protected:
    void bindings(LayoutBindings& b) override;

private:
    Func sureFunc_;
    Func cancelFunc_;
};

}  // namespace vek
