#pragma once
// The reward dialogs of the operations events (302 single recharge, 303 daily recharge, 306
// total recharge, 401 total login, 402 total spending): one design driven by the event's row of
// the parameter table (OperationsRules). A header of three lines, a list of reward rows made one
// by one through timed actions on the dialog (paused while it is off the scene) and a button
// that leads to the recharge window, closing the events hub.

#include <vector>

#include "celebrate/KaiFuEventDialog.h"
#include "celebrate/OperationsRules.h"
#include "core/base/CCBICellBase.h"
#include "host/engine/ScrollView.h"

namespace vek {

class OpsRewardCell : public CCBICellBase {
public:
    // The row cell class of the event.
    static Ref<OpsRewardCell> create(const ops::RewardParams& params);
    explicit OpsRewardCell(const ops::RewardParams& params) : params_(params) {}
    const char* kind() const override { return params_.cellClass; }

    // `claim` gets (orderId, index); `tooltip` is the owner's popupTips.
    void init(const kaifu::RewardRow& row, int index, Callback claim, Callback tooltip);
    // Redraws the button by the row state; the single-recharge text takes `count`.
    void setBtnState(int state, int count);
    void onGet(const Args& args = {});

    const Ref<Node>& button() const { return getBtn; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    const ops::RewardParams& params_;
    kaifu::RewardRow row_;
    int index_ = 0;
    Callback claim_;
    Ref<Node> des;
    Ref<Node> getBtn;
};

class SingleRechargeCell : public OpsRewardCell {
public:
    SingleRechargeCell() : OpsRewardCell(*ops::rewardParams(302)) {}
};
class EveryDayRechargeCell : public OpsRewardCell {
public:
    EveryDayRechargeCell() : OpsRewardCell(*ops::rewardParams(303)) {}
};
class TotalRechargeCell : public OpsRewardCell {
public:
    TotalRechargeCell() : OpsRewardCell(*ops::rewardParams(306)) {}
};
class TotalLoginCell : public OpsRewardCell {
public:
    TotalLoginCell() : OpsRewardCell(*ops::rewardParams(401)) {}
};
class TotalCostCell : public OpsRewardCell {
public:
    TotalCostCell() : OpsRewardCell(*ops::rewardParams(402)) {}
};

class OpsRewardLayer : public KaiFuEventDialog {
public:
    static constexpr int kHubTag = 401;
    static constexpr int kRechargeZOrder = 11;

    explicit OpsRewardLayer(int eventId) : params_(*ops::rewardParams(eventId)) {}
    const char* kind() const override { return params_.dialogClass; }

    void init(ValueRef reply) override;
    void parseData(ValueRef reply);
    void loadLayer();
    // A row's claim: (orderId, index from 1).
    void getFunc(const Args& args);
    void onGet(const Args& args = {});
    void onExit(const Args& args = {});

    const ops::RewardParams& params() const { return params_; }
    const std::vector<Ref<OpsRewardCell>>& giftList() const { return giftList_; }
    const Ref<ScrollView>& scrollLayer() const { return scrollLayer_; }

protected:
    void bindings(LayoutBindings& b) override;
    void takeClaim(kaifu::RewardRow& row, ValueRef reply) override;
    void drawRow(int position) override;

private:
    const ops::RewardParams& params_;
    std::vector<Ref<OpsRewardCell>> giftList_;
    Ref<ScrollView> scrollLayer_;
    double contentHeight_ = 0;
    Ref<Node> mainBg, title, title1, title2, title3, des1, des2, des3, downArrow;
};

class SingleRechargeLayer : public OpsRewardLayer {
public:
    SingleRechargeLayer() : OpsRewardLayer(302) {}
};
class EveryDayRechargeLayer : public OpsRewardLayer {
public:
    EveryDayRechargeLayer() : OpsRewardLayer(303) {}
};
class TotalRechargeLayer : public OpsRewardLayer {
public:
    TotalRechargeLayer() : OpsRewardLayer(306) {}
};
class TotalLoginLayer : public OpsRewardLayer {
public:
    TotalLoginLayer() : OpsRewardLayer(401) {}
};
class TotalCostLayer : public OpsRewardLayer {
public:
    TotalCostLayer() : OpsRewardLayer(402) {}
};

// Registers the five dialogs' makers and the contest rewards dialog's with the events hub.
void registerOperationsDialogs();

}  // namespace vek
