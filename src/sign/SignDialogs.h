#pragma once
// The sign-in window's pop-ups: a day's reward (closes when touched outside its content) and
// the 'VIP needed' dialog, whose OK closes the window and leads to the recharge window.

#include "core/base/CCBIContentDialogBase.h"
#include "core/base/CCBIDialogBase.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

class SignLayer;

class RewardsDetail : public CCBIContentDialogBase {
public:
    static constexpr const char* kLayout = "vekwalk/c_qiandao_add.ccbi";

    static Ref<RewardsDetail> create();
    const char* kind() const override { return "RewardsDetail"; }
    void init(int day);

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Node> allowNode;
    Ref<Label> dayNd;
    Ref<Sprite> icon;
    Ref<Label> name;
    Ref<Label> value;
};

class DialogVip : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "vekwalk/c_qiandao_vip.ccbi";

    static Ref<DialogVip> create();
    const char* kind() const override { return "DialogVip"; }
    void init(SignLayer& signWindow, int vipLevel);
    void onSure(const Args& args = {});
    void onCancle(const Args& args = {});

protected:
    void bindings(LayoutBindings& b) override;

private:
    WeakRef<SignLayer> window_;
    Ref<Label> vipLevel;
};

}  // namespace vek
