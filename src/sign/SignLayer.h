#pragma once
// The sign-in window: the month's calendar, one cell per entry of the month's table, whose
// n-th entry pays the n-th sign-in (462), VIP entries double for a player whose level reaches
// theirs; and the online-time gift (463 on opening, 464 to claim), which counts down each
// second until it may be claimed. The calendar is built once per opening; after that only the
// touched cell changes.
//
// Openers it calls: "MainUILayer.showAllBtn" and "MainUILayer.updateQiandao" when it closes,
// "MainUILayer.onRecharge" from the 'VIP needed' dialog.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/CCBIDialogBase.h"
#include "host/engine/Label.h"
#include "sign/SignRules.h"

namespace vek {

class BtnAni;
class CCScrollMenuEx;
class DailyGetCell;

// The month number of the server's date (1 to 12) and its sign-in table, as the hub's dot
// reads them.
int signInMonth();
ValueRef signInMonthTable();

class SignLayer : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "vekwalk/c_qiandao.ccbi";
    static constexpr int DAY_GET_CMD = 462;
    static constexpr int TIME_CMD = 463;
    static constexpr int GET_CMD = 464;
    static constexpr int TAG_CELL = 1000;
    static constexpr int statusHave = sign::statusHave;
    static constexpr int statusNo = sign::statusNo;
    static constexpr int statusOK = sign::statusOK;
    static constexpr int statusVip = sign::statusVip;
    static constexpr int statusAni = sign::statusAni;
    static constexpr int kColumns = 6;
    static constexpr double kColumnStep = 130;
    static constexpr double kRowStep = 160;
    static constexpr Size kItemSize{114, 120};
    static constexpr double kFillStart = 0.01;
    static constexpr double kFillStep = 0.017;
    static constexpr double kFinishDelay = 0.3;
    static constexpr int kMostGiftSlots = 4;

    static Ref<SignLayer> create();
    const char* kind() const override { return "SignLayer"; }

    void init();
    void loadData(const Args& args);
    void updateTop(ValueRef reply);
    void updateScrollView();
    void loadItem();
    void setInitInfo(int index);
    void onTouch(int day);
    void onDayCallback(const Args& args);
    void signSuccess(int day);
    void onLing(const Args& args = {});
    void onTimeCallback(const Args& args);
    void timerOver();
    int getMonth() const { return signInMonth(); }
    void onExit(const Args& args = {});

    // What tests read.
    Ref<DailyGetCell> cell(int day) const;
    int dayCount() const { return static_cast<int>(cells_.size()); }
    long long countdown() const { return countdown_; }
    bool timerRunning() const { return timerId_ != 0; }
    const Ref<BtnAni>& glow() const { return glow_; }
    int lastDay() const { return lastDay_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    struct GiftGoods {
        std::string name;
        int count = 0;
    };
    void tick();
    void stopTimer();
    void showGiftSlot(int slot, int goodsId, int count);

    Ref<Node> scrollNode;
    Ref<Label> dayNode;
    Ref<Node> lingNode;
    Ref<Label> timeNode;
    Ref<Node> hlqNode;
    Ref<Node> ylqSprite;
    Ref<Label> moneyNode;
    Ref<Label> cardNode;

    Value table_;
    std::map<int, Ref<DailyGetCell>> cells_;
    Ref<CCScrollMenuEx> menu_;
    int monthAtBuilding_ = 0;
    int todayAtBuilding_ = 0;
    int nextFill_ = 0;
    std::vector<GiftGoods> gift_;
    long long countdown_ = 0;
    uint64_t timerId_ = 0;
    Ref<BtnAni> glow_;
    int lastDay_ = 0;
};

}  // namespace vek
