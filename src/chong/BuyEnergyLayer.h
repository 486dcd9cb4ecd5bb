#pragma once
// The energy purchase dialog: the price of the day's next purchase from "energycost.data" and
// the purchase (394). The dialog stays until the reply; a press of OK while the purchase waits
// sends nothing more. A refused purchase, whatever the reason, asks whether to recharge: in
// mode 0 (from the hub) OK opens the recharge window, in modes 1 and 2 (a fight preparation or
// a stage panel, of which the dialog is a child) the maps and the stage window close first.
//
// Openers it calls: "MainUILayer.onRecharge" (mode 0), "MainUILayer.onDialog2Sure" (1, 2).

#include "core/base/CCBIDialogBase.h"
#include "host/engine/Label.h"

namespace vek {

class BuyEnergyLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "mainscene/c_tlbuy.ccbi";
    static constexpr int BUYENERGY_CMD = 394;

    static Ref<BuyEnergyLayer> create();
    const char* kind() const override { return "BuyEnergyLayer"; }

    void init(int mode);
    void onSure(const Args& args = {});
    void onCancel(const Args& args = {});
    void onBuyEnergy(const Args& args);

    int mode() const { return mode_; }
    int price() const { return price_; }
    bool isBuying() const { return buying_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Label> labYuanBao;
    int mode_ = 0;
    int price_ = 0;
    bool buying_ = false;
};

}  // namespace vek
