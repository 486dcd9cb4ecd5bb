#pragma once
// The money bowl: gold into copper a limited number of times a day (110 the state, 111 a
// draw, sometimes with a multiplier). Its one button draws while uses are left and leads to
// the VIP-privileges page of the recharge window once none are. Before the state has come, or
// after it was refused, the button does nothing.
//
// Openers it calls: "MainUILayer.hideAllBtn" and "ChongWindow" (VIP page).

#include <optional>

#include "chong/TopUpRules.h"
#include "core/base/CCBIDialogBase.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Label.h"

namespace vek {

class ZhaoCaiJinBaoLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "vekwalk/c_zhaocaijb.ccbi";
    static constexpr int CMD = 110;
    static constexpr int ZHAO_CMD = 111;

    static Ref<ZhaoCaiJinBaoLayer> create();
    const char* kind() const override { return "ZhaoCaiJinBaoLayer"; }

    void init();
    void requestCallback(const Args& args);
    void updateInfo();
    void onLookVip(const Args& args = {});
    void zcCallback(const Args& args);
    void onCancel(const Args& args = {});

    const std::optional<chong::BowlInfo>& info() const { return info_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Label> times;
    Ref<Label> gold;
    Ref<Label> money;
    Ref<ControlButton> btnLook;
    Ref<Node> tishiNode;
    Ref<Node> picGold;
    Ref<Node> picMoney;
    Ref<Node> tubiao;
    Ref<Node> picBackground;
    std::optional<chong::BowlInfo> info_;
};

}  // namespace vek
