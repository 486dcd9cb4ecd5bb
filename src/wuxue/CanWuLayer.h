#pragma once
// The comprehension screen: one or ten draws for copper or gold, the gold single draw free
// once its free time has passed, and with VIP 10 outside the guide the featured goods and the
// VIP buy draw. The server makes each draw; the screen stages the reveal of the goods its
// reply names and shows a new-art card for every manual that comes alone. The decisions are
// in CanWuRules.h.
//
// States: idle; sending (a draw request is out); revealing (its goods are being shown). Only
// an idle screen sends; the reveal's layer stays, taking every touch, until it is tapped away.
//
// Openers it calls (until they are registered they only log): "MainUILayer.showAllBtn" and
// "MainUILayer.updateCanwu" when it closes, unless in defeat mode; "MainUILayer.onRecharge"
// and "MainUILayer.onAddMoney" after the gold and copper shortage questions.

#include <array>
#include <vector>

#include "core/base/CCBIDialogBase.h"
#include "core/host/ClockNum.h"
#include "host/engine/Label.h"
#include "wuxue/CanWuRules.h"

namespace vek {

class CanWuLayer : public CCBIDialogBase {
public:
    static constexpr int CMD_BUY = 299;
    static constexpr int kCopperOne = 303;
    static constexpr int kCopperTen = 304;
    static constexpr int kGoldOne = 305;
    static constexpr int kGoldTen = 306;

    static constexpr const char* kPricesTable = "canWu.data";
    static constexpr const char* kAnimationLayout = "wu/c_canwu_ani.ccbi";
    static constexpr const char* kFirstEffect = "wu/c_canwu_fx1.ccbi";
    static constexpr const char* kSecondEffect = "wu/c_canwu_fx2.ccbi";
    static constexpr const char* kCellLayout = "wu/c_canwu_single.ccbi";
    static constexpr const char* kTapToContinue = "点击屏幕任意处继续";
    static constexpr const char* kFreeText = "免费";
    static constexpr const char* kUntilFree = "后免费";

    static constexpr int kAnimationTag = 100;
    static constexpr int kEffectTag = 101;
    static constexpr int kCardTag = 150;
    static constexpr int kCellTagBase = 200;  // the cell at position k is tagged 200 + k
    static constexpr int kCellGlowTag = 1;
    static constexpr int kCellIconTag = 2;
    static constexpr int kCellNameTag = 3;
    static constexpr int kMonthButtonTag = 100;  // the day's buttons are 101 to 103
    static constexpr int kTipsTag = 200;
    static constexpr int kRevealTouchPriority = -129;  // before the screen's buttons

    static constexpr double kSecondEffectAt = 1.5;
    static constexpr double kCellsAt = 2.9;
    static constexpr double kCellStep = 0.2;
    static constexpr double kCellGrow = 0.2;
    static constexpr unsigned kBlinks = 100;

    enum class State { Idle, Sending, Revealing };

    static Ref<CanWuLayer> create();
    const char* kind() const override { return "CanWuLayer"; }

    // --- Opening
    void init();
    void setIsDefeatLayer(bool defeat) { isDefeat_ = defeat; }
    bool isDefeatLayer() const { return isDefeat_; }
    // Prices, free-draw note and countdown from the cache and the server time.
    void updateFreeState();

    // --- Draws
    void onMoneyWu1(const Args& args = {});
    void onMoneyWu10(const Args& args = {});
    void onGoldWu1(const Args& args = {});
    void onGoldWu10(const Args& args = {});
    void onBuy(const Args& args = {});
    // The one reply handler of the five draw commands.
    void onCanWuBack(const Args& args);

    // --- Close
    void onExit(const Args& args = {});

    State state() const { return state_; }
    bool isInSending() const { return state_ != State::Idle; }
    int guideState() const { return guideState_; }
    canwu::Layout layout() const { return layout_; }
    const canwu::Featured& featured() const { return featured_; }
    int goodsCount() const { return goodsCount_; }
    // The reveal's layer; null when none is shown.
    Ref<CCBIDialogBase> animationLayer() const;
    const Ref<ClockNum>& freeClock() const { return clock_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void sendDraw(int cmd);
    void onDrawRefused(ValueRef reply);
    void close();
    void onGoldShortSure(const Args& args);
    void onPointsShortSure(const Args& args);
    void onCopperShortSure(const Args& args);
    void onFreeClockZero(const Args& args);

    void startReveal(const std::vector<canwu::DrawnGoods>& goods);
    Ref<Node> makeCell(const canwu::DrawnGoods& goods) const;
    void showSecondEffect();
    void revealCells();
    void onCellShown(int position);
    void onCardClosed(const Args& args);
    void endReveal();
    void onRevealTouch(const Args& args);
    void setCellsPaused(bool paused);

    void showFeatured();
    void showFeaturedGoods(const Ref<Node>& holder, int goodsId, int tag);
    Ref<Node> featuredHolder(int tag) const;
    void onFeaturedPressBegin(const Args& args);
    void onFeaturedPressEnd(const Args& args);

    Ref<Label> moneyLbOne;
    Ref<Label> moneyLbTen;
    Ref<Label> goldLbOne;
    Ref<Label> goldLbTen;
    Ref<Node> freeDesNd2;
    Ref<Label> buyCost;
    Ref<Node> weekNd;
    std::array<Ref<Node>, canwu::kDayGoods> todayNd;

    canwu::Layout layout_ = canwu::Layout::Plain;
    canwu::Prices prices_;
    canwu::Featured featured_;
    Ref<ClockNum> clock_;
    State state_ = State::Idle;
    bool isDefeat_ = false;
    int guideState_ = 0;
    int goodsCount_ = 0;
};

}  // namespace vek
