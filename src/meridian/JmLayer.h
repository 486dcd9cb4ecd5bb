#pragma once
// The meridian tab: nine meridians raised one level at a time in order with true qi and
// meridian points (420), the points left and the countdown to the next one (every frame), the
// point purchase for gold (423 for the price, 421), the totals pop-up and the rules dialog. A
// raise refused for lack of true qi opens the true-qi prompt, which refreshes the selected view
// after a use. The numbers come from MeridianRules.h.
//
// Openers it calls: "MainUILayer.onRecharge" after closing the window on the gold-shortage road.

#include <array>

#include "core/base/CCBIUIBase.h"
#include "host/engine/Label.h"
#include "host/engine/MenuItem.h"
#include "meridian/MeridianRules.h"

namespace vek {

class CCBINode;

class JmLayer : public CCBIUIBase {
public:
    static constexpr const char* kLayout = "person/b_jingmai2.ccbi";
    static constexpr int maxLv = kMeridianCap;
    static constexpr int LVUP_CMD = 420;
    static constexpr int BUY_CMD = 421;
    static constexpr int MAI_PRICE_CMD = 423;
    static constexpr const char* kShortOfQi = "真气不足";
    static constexpr const char* kShortOfGold = "元宝不足";
    static constexpr int kMarkTag = 2;

    static Ref<JmLayer> create();
    const char* kind() const override { return "JmLayer"; }

    void initLayer();
    void updateJm();
    void updateSelected();
    // The per-frame timer: points, buttons and countdown.
    void updateTime(const Args& args = {});

    void onSelect(const Args& args);
    void onLvUp(const Args& args = {});
    void onBuy(const Args& args = {});
    void onAdd(const Args& args = {});
    void onHelp(const Args& args = {});

    void onLvupData(const Args& args);
    void onMaiPriceData(const Args& args);
    void onBuyData(const Args& args);
    void buy(const Args& args = {});
    void onDialog2Sure(const Args& args = {});
    // The true-qi prompt's refresh after a use.
    void onQiRefilled(const Args& args = {});

    int curLv() const { return curLv_; }
    int curPos() const { return curPos_; }
    int curSelect() const { return curSelect_; }
    long long cdTime() const { return cdTime_; }
    Ref<Node> button(int position) const;
    Ref<CCBINode> arrowMarker() const { return arrow_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void onNodeEvent(const Args& args);
    void showEffect(const MeridianView& view);

    std::array<Ref<MenuItem>, kPositions> buttons_;
    Ref<MenuItem> btnLvUp;
    Ref<MenuItem> btnBuy;
    Ref<Node> totalNd;
    Ref<Node> zhenQiNd;
    Ref<Node> effectNd;
    Ref<Node> pointTf;
    Ref<Node> timeTf;
    Ref<Node> timeBackTf;
    Ref<Node> rootTf;
    Ref<CCBINode> arrow_;

    int curLv_ = 0;
    int curPos_ = 0;
    int curSelect_ = 0;
    long long cdTime_ = 0;
    uint64_t timer_ = 0;
    // What the frame timer showed last, so an unchanged frame writes nothing.
    int shownPoints_ = -1;
    long long shownLeft_ = -1;
    int shownMode_ = -1;
};

}  // namespace vek
