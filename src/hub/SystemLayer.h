#pragma once
// The system menu: back to the login (or a new channel-SDK login), feedback, settings, a
// recharge entry that only says recharge is not open, and close.

#include "core/base/CCBIDialogBase.h"

namespace vek {

class SystemLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "system/c_system.ccbi";

    static Ref<SystemLayer> create();
    const char* kind() const override { return "SystemLayer"; }
    void init();

    void onBackLogin(const Args& args = {});
    void onBackServer(const Args& args = {});
    void onMoney(const Args& args = {});
    void onGM(const Args& args = {});
    void onSet(const Args& args = {});
    void onCancel(const Args& args = {});

protected:
    void bindings(LayoutBindings& b) override;
};

}  // namespace vek
