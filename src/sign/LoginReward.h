#pragma once
// The login-reward dialog: the count of login days in bitmap digits and a sparkle over each of
// its nine buttons (tagged 1 to 9). Nothing in the game opens it.

#include "core/base/CCBIDialogBase.h"

namespace vek {

class LoginReward : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "loginreward/b_loginreward.ccbi";
    static constexpr const char* kDigits = "common/txt_num4.png";
    static constexpr const char* kSparkle = "mining/b_mining2.ccbi";
    static constexpr int kButtons = 9;
    static constexpr int kSparkleTag = 50;
    static constexpr double kExitFadeSeconds = 1.3;

    static Ref<LoginReward> create();
    const char* kind() const override { return "LoginReward"; }

    void initLayer(int count);
    void onSend(const Args& args = {});
    void showExit();
    void onExit(const Args& args = {});

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Node> numNode;
    Ref<Node> btnMenu;
    Ref<Node> exitBtn;
};

}  // namespace vek
