#pragma once
// The trial's two confirmations: a reset (its layout's text only) and buying a reset (the
// state's price in "cost"). OK runs the action given with setSureCallback and closes the
// dialog; without an action it does nothing. Cancel only closes it.

#include "bronzeMan/BronzeRules.h"
#include "core/base/CCBIDialogBase.h"
#include "host/engine/Label.h"

namespace vek {

class BronzeConfirmDialog : public CCBIDialogBase {
public:
    void setSureCallback(Callback action) { action_ = std::move(action); }
    void onSure(const Args& args = {});
    void onCancle(const Args& args = {});

protected:
    void bindings(LayoutBindings& b) override;

private:
    Callback action_;
};

class BronzeResetDialog : public BronzeConfirmDialog {
public:
    static constexpr const char* kLayout = "bronzeMan/c_tongren_chongzhi.ccbi";
    static Ref<BronzeResetDialog> create();
    const char* kind() const override { return "BronzeResetDialog"; }
    void init(const TrialState& state);
};

class BronzeBuyCount : public BronzeConfirmDialog {
public:
    static constexpr const char* kLayout = "bronzeMan/c_tongren_yzbuy.ccbi";
    static Ref<BronzeBuyCount> create();
    const char* kind() const override { return "BronzeBuyCount"; }
    void init(const TrialState& state);

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Label> cost;
};

}  // namespace vek
