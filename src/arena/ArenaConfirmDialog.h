#pragma once
// The arena's two gold confirms: buying challenges (the price in "cost") and clearing the
// cooldown (the price in "money"). OK runs the action, then the confirm closes; cancel only
// closes it.

#include "core/base/CCBIDialogBase.h"
#include "host/engine/Label.h"

namespace vek {

class ArenaConfirmDialog : public CCBIDialogBase {
public:
    void init(int price);
    void setClickCallBack(Callback action) { action_ = std::move(action); }
    void onSure(const Args& args = {});
    void onCancle(const Args& args = {});

protected:
    void bindings(LayoutBindings& b) override;
    virtual const char* layoutFile() const = 0;
    virtual const char* priceMember() const = 0;

private:
    Ref<Label> price_;
    Callback action_;
};

class ArenaBuyCountDialog : public ArenaConfirmDialog {
public:
    static Ref<ArenaBuyCountDialog> create();
    const char* kind() const override { return "ArenaBuyCountDialog"; }

protected:
    const char* layoutFile() const override { return "arena/c_jjc_tlbuy.ccbi"; }
    const char* priceMember() const override { return "cost"; }
};

class ArenaClearCDDialog : public ArenaConfirmDialog {
public:
    static Ref<ArenaClearCDDialog> create();
    const char* kind() const override { return "ArenaClearCDDialog"; }

protected:
    const char* layoutFile() const override { return "arena/c_jjc_chongzhi.ccbi"; }
    const char* priceMember() const override { return "money"; }
};

}  // namespace vek
