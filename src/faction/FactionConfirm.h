#pragma once
// The own page's two confirmations: dismissing the faction and leaving it. OK removes the
// dialog and then asks the own page; cancel only removes the dialog.

#include "core/base/CCBIDialogBase.h"

namespace vek {

class FactionInfo;

class FactionDismiss : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "faction/c_gp_add2.ccbi";
    static Ref<FactionDismiss> create();
    const char* kind() const override { return "FactionDismiss"; }
    void dismissInit(const Ref<FactionInfo>& page);
    void onDismissSure(const Args& args = {});
    void onDismissCancel(const Args& args = {});

protected:
    void bindings(LayoutBindings& b) override;

private:
    WeakRef<FactionInfo> page_;
};

class FactionQuit : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "faction/c_gp_add1.ccbi";
    static Ref<FactionQuit> create();
    const char* kind() const override { return "FactionQuit"; }
    void quitInit(const Ref<FactionInfo>& page);
    void onQuitSure(const Args& args = {});
    void onQuitCancel(const Args& args = {});

protected:
    void bindings(LayoutBindings& b) override;

private:
    WeakRef<FactionInfo> page_;
};

}  // namespace vek
