#pragma once
// The medicine tab of the fight-preparation window and of the contest window: five belt slots
// above the candidate drugs. The player selects a drug, then taps a slot to put it there; a tap
// on a filled slot with nothing selected empties it. What changes is decided by
// BronzeReadyFightBelt; this tab draws it and reports the belt (five goods ids, position 1) to
// the window after every change and once when it is built.
//
// setSchemeFunc must come before init, which reports the belt. The first auto-refill toggle of
// a tab built with click count 0 sends command 38 at once; its reply only records the flag in
// the cache, and the tab with its unsaved belt edits stays as it is.
//
// Layout members: `kfBg` (the candidate area), `autoBtn`, per slot n the button `zsNode`n (tag
// n, callback `onSkill`) with `ani`n and `zsName`n, `sureBtn`, `fightBtn`, `btnAni`; callbacks
// `onSkill`, `onAuto`, `onFight`, `onSure`.

#include <array>
#include <optional>
#include <vector>

#include "core/base/CCBICellBase.h"
#include "fight/BronzeFightGoodsCell.h"
#include "fight/BronzeReadyFightBelt.h"
#include "host/engine/Label.h"
#include "host/engine/ScrollView.h"

namespace vek {

class BronzeReadyFightGoods : public CCBICellBase {
public:
    static constexpr const char* kLayout = "fightReady/c_fight2.ccbi";
    static constexpr const char* kAutoTickFrame = "btn_ok_1.png";
    static constexpr int kSlotIconTag = 100;
    static constexpr int kAutoTickTag = 100;
    static constexpr int kMoveActionTag = 7;
    static constexpr double kFlySeconds = 0.3;
    static constexpr double kCloseUpSeconds = 0.2;

    static Ref<BronzeReadyFightGoods> create();
    const char* kind() const override { return "BronzeReadyFightGoods"; }

    void setSchemeFunc(Callback function) { changeScheme_ = std::move(function); }
    void init(const std::optional<SlotIds>& belt, int clickCount);
    void setFightFunc(Callback function) { fight_ = std::move(function); }
    void setAutoFuc(Callback function) { autoFunc_ = std::move(function); }
    // The contest window's confirm in place of the fight button.
    void setSureBtnVisible();

    // Layout callbacks.
    void onSkill(const Args& args);
    void onAuto(const Args& args = {});
    void onFight(const Args& args = {});
    void onSure(const Args& args = {});
    // The cells' callback: the candidate index at position 1.
    void selectGoods(const Args& args);

    const SlotIds& belt() const { return model_->belt(); }
    const std::vector<Ref<BronzeFightGoodsCell>>& cells() const { return cells_; }
    Ref<Node> slotNode(int slot) const { return slot >= 1 && slot <= 5 ? slots_[slot - 1] : nullptr; }
    int isAuto() const { return isAuto_; }
    int clickCount() const { return clickCount_; }
    bool highlightsShown() const;

protected:
    void bindings(LayoutBindings& b) override;

private:
    void drawSlot(int slot, int goodsId);
    void showHighlights(bool shown);
    void syncCells();
    void showAutoTick();
    void report();
    Point homeOf(int number) const;

    Ref<Node> kfBg;
    Ref<Node> autoBtn;
    Ref<Node> sureBtn;
    Ref<Node> fightBtn;
    Ref<Node> btnAni;
    std::array<Ref<Node>, 5> slots_;
    std::array<Ref<Node>, 5> highlights_;
    std::array<Ref<Label>, 5> names_;

    std::optional<BronzeReadyFightBelt> model_;
    std::vector<Ref<BronzeFightGoodsCell>> cells_;
    Ref<ScrollView> list_;
    double contentHeight_ = 0;
    int isAuto_ = 0;
    int clickCount_ = 0;
    double flyTime_ = 0;
    Callback changeScheme_;
    Callback fight_;
    Callback autoFunc_;
};

}  // namespace vek
