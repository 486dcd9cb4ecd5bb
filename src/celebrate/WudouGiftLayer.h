#pragma once
// The contest rewards dialog (event 404): the contest's period, its income multiple, the daily
// participation goods and two tabs of rank bands with their goods, the day's and the week's.
// Each rank list is built the first time its tab is selected and kept; it claims nothing.

#include "celebrate/KaiFuEventDialog.h"
#include "celebrate/OperationsRules.h"
#include "host/engine/ScrollView.h"

namespace vek {

class WudouGiftLayer : public KaiFuEventDialog {
public:
    static constexpr int kEventId = 404;
    static constexpr const char* kContentLayout = "yyhd/c_yyhd_jl.ccbi";
    static constexpr const char* kTitle = "武林大会奖励";
    static constexpr const char* kTitle1 = "活动时间:";
    static constexpr double kGoodsScale = 0.8;
    static constexpr double kHiddenX = -10000;

    static Ref<WudouGiftLayer> create();
    const char* kind() const override { return "WudouGiftLayer"; }

    void init(ValueRef reply) override;
    void parseData(ValueRef reply);
    void loadDayLayer();
    void loadWeekLayer();
    void onDay(const Args& args = {});
    void onWeek(const Args& args = {});
    void onExit(const Args& args = {});

    const ops::ContestRecord& contest() const { return msg_; }
    const Ref<ScrollView>& dayLayer() const { return dayLayer_; }
    const Ref<ScrollView>& weekLayer() const { return weekLayer_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<ScrollView> rankList(const std::vector<ops::RankRow>& rows);
    // Shows `shown` (building it first when it is none) and puts `other` out of view.
    void selectTab(bool day);

    ops::ContestRecord msg_;
    Ref<ScrollView> dayLayer_;
    Ref<ScrollView> weekLayer_;
    Ref<Node> title, title1, title2, title3, des1, des2, des3;
    Ref<Node> scrollBg, infoTxt, btn1, btn2;
};

}  // namespace vek
