#pragma once
// The first-recharge window: three reward tiers whose states the server pushes, the goods of
// the selected tier from the window's own recharge catalogue, and a main button that claims an
// earned tier (event 301) or, while nothing has been recharged yet, leads to the recharge
// window. A long press on a goods slot shows the goods tooltip until the press ends.

#include <array>

#include "chong/ChongData.h"
#include "core/base/CCBIDialogBase.h"
#include "huodong/FirstRechargeRules.h"

namespace vek {

class FirstRechargeWin : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "mainscene/c_shouchong.ccbi";
    static constexpr int COMM_FIRSTCHARGE = 101;
    static constexpr int kEventId = 301;
    static constexpr int kSlots = 5;
    static constexpr int kSlotButtonTag = 100;
    static constexpr int kTipsTagBase = 101;
    static constexpr double kIconScale = 0.7;
    static constexpr double kBadgeScale = 0.5;
    static constexpr double kBadgeRise = 64;
    static constexpr const char* kFragmentBadge = "sign_suipian.png";

    static Ref<FirstRechargeWin> create();
    const char* kind() const override { return "FirstRechargeWin"; }

    void init();
    void onFirst(const Args& args = {});
    void onSecond(const Args& args = {});
    void onThird(const Args& args = {});
    void setInfo();
    void onSure(const Args& args = {});
    void callBackReceive(const Args& args);
    void longTouch1(const Args& = {}) { longTouch(1); }
    void longTouch2(const Args& = {}) { longTouch(2); }
    void longTouch3(const Args& = {}) { longTouch(3); }
    void longTouch4(const Args& = {}) { longTouch(4); }
    void longTouch5(const Args& = {}) { longTouch(5); }
    void longTouchEnd1(const Args& = {}) { longTouchEnd(1); }
    void longTouchEnd2(const Args& = {}) { longTouchEnd(2); }
    void longTouchEnd3(const Args& = {}) { longTouchEnd(3); }
    void longTouchEnd4(const Args& = {}) { longTouchEnd(4); }
    void longTouchEnd5(const Args& = {}) { longTouchEnd(5); }
    void singleClick(const Args& args = {});
    void onRecharge(const Args& args = {});
    void onExit(const Args& args = {});

    int selectedTier() const { return selected_; }
    bool isRechargeFirst() const { return rechargeFirst_; }
    const Ref<ChongData>& catalogue() const { return catalogue_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void selectTier(int tier);
    void longTouch(int slot);
    void longTouchEnd(int slot);

    Ref<Node> btnFirst;
    Ref<Node> btnSecond;
    Ref<Node> btnThird;
    Ref<Node> btnChong;
    std::array<Ref<Node>, kSlots> slots_{};
    std::array<Ref<Node>, kSlots> counts_{};
    std::array<int, kSlots> goods_{};
    Ref<ChongData> catalogue_;
    int startTier_ = 1;
    int selected_ = 0;
    bool rechargeFirst_ = false;
};

}  // namespace vek
