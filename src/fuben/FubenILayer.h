#pragma once
// The normal stage panel, and the family's shared part (the elite panel derives from it): the
// stage's name, hint, stars, enemies with their cards, rewards for the player's profession and
// sweep tickets; the fight through the fight preparation and the sweeps (383).
//
// The panel's stage record, its "strong", its layout, what a refused sweep leads to and what
// follows a successful sweep or a fight are the family's differences (virtuals below).

#include <array>
#include <string>
#include <vector>

#include "core/base/CCBIUIBase.h"
#include "fuben/FubenRules.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

class FubenWLayer;

class FubenILayer : public CCBIUIBase {
public:
    static constexpr const char* kLayout = "fuben/c_fuben_info.ccbi";
    static constexpr int command_FubenSD = 383;
    static constexpr const char* kLabelFont = "fonts/label.ttf";
    static constexpr double kRewardFontSize = 18;
    static constexpr int kRewardLabelTag = 1002;  // + slot − 1
    static constexpr int kTipsTag = 101;          // + slot
    static constexpr double kRewardScale = 0.8;
    static constexpr const char* kFragmentBadge = "sign_suipian.png";
    static constexpr const char* kEnergyShown = "6";

    static Ref<FubenILayer> create();
    const char* kind() const override { return "FubenILayer"; }

    void initLayer(const Ref<FubenWLayer>& parent, int fid, int star, int count);

    void loadInfoFromID();
    void setEnemy(ValueRef npcs);
    void setGain(ValueRef record);
    void updateStar();
    void reflushCount();

    // Layout callbacks.
    void onForward(const Args& args = {});
    void onSaoDang(const Args& args = {});
    void onLvUp(const Args& args = {});
    void onEnemyInfoA(const Args& args = {});
    void onEnemyInfoB(const Args& args = {});
    void onEnemyInfoC(const Args& args = {});
    // Long presses on the reward slots.
    void longTouch1(const Args& args = {});
    void longTouch2(const Args& args = {});
    void longTouch3(const Args& args = {});
    void longTouchEnd1(const Args& args = {});
    void longTouchEnd2(const Args& args = {});
    void longTouchEnd3(const Args& args = {});

    // Reply handlers.
    // A refused sweep that asks for energy hands the query (395) to askEnergy, which follows
    // its reply for this panel.
    void listenSDMsg(const Args& args);

    int getFid() const { return fid_; }
    int getStar() const { return star_; }
    int getSweepCount() const { return sweepCount_; }
    const std::vector<fuben::EnemyEntry>& enemies() const { return enemies_; }
    const std::array<int, fuben::kRewardSlots>& rewardGoods() const { return rewards_; }
    // The reward slot's long-press button; null when the slot shows no picture.
    Ref<Node> rewardButton(int slot) const;
    Ref<FubenWLayer> owner() const { return parent_.lock(); }

protected:
    void bindings(LayoutBindings& b) override;
    // The family's differences.
    virtual const char* layoutFile() const { return kLayout; }
    virtual bool isElite() const { return false; }
    virtual ValueRef stageRecord() const;
    virtual int triesLeftToday() const { return fuben::kMaxFightCount; }
    virtual void afterLayout() {}
    virtual void afterSweep() {}
    virtual void sweepRefused(ValueRef reply);
    virtual void startFight();

    void sendSweep(int count);
    void openCard(int slot);
    void showTips(int slot);
    void hideTips(int slot);

    WeakRef<FubenWLayer> parent_;
    int fid_ = 0;
    int star_ = 0;
    int count_ = 0;
    int sweepCount_ = 0;
    int enemyNumber_ = 0;
    std::vector<fuben::EnemyEntry> enemies_;
    std::array<int, fuben::kRewardSlots> rewards_{};
    std::array<Ref<Node>, fuben::kRewardSlots> rewardButtons_{};

    Ref<Label> fubenHint;
    Ref<Label> tiliNum;
    Ref<Label> freeNum;
    Ref<ControlButton> saodangBtn_10;
    Ref<Node> saoDangBtn_1;
    Ref<Node> picBoss;

private:
    void placeSlot(int slot, int place, const std::array<Point, fuben::kEnemySlots>& heads,
                   const std::array<Point, fuben::kEnemySlots>& backs);
};

}  // namespace vek
