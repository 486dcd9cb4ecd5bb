#pragma once
// The elite stage panel: the normal panel's family for the elite twin (normal id + 10000), with
// three tries a day, the tries label and the purchase of a try (489). Its sweeps send "strong"
// 1 and their refusals only show the server's text; its fights send strong 1 and run no guide.

#include "fuben/FubenILayer.h"

namespace vek {

class FubenILayerB : public FubenILayer {
public:
    static constexpr const char* kLayout = "fuben/c_fuben_info2.ccbi";
    static constexpr int MAXFIGHT_COUNT = fuben::kMaxFightCount;
    static constexpr int FIGHT_CMD = 489;
    static constexpr const char* kBuyTextKey = "buyFubenFightCount";

    static Ref<FubenILayerB> create();
    const char* kind() const override { return "FubenILayerB"; }

    void initLayer(const Ref<FubenWLayer>& parent, int fid, int star, int count, int fightCount, int buyCount);

    void onBuy(const Args& args = {});
    void doBuy(const Args& args = {});
    void updateBuyBtn();
    // 489's reply.
    void onDoBuy(const Args& args);

    int getTriesLeft() const { return triesLeft_; }
    int getBuyCount() const { return buyCount_; }

protected:
    void bindings(LayoutBindings& b) override;
    const char* layoutFile() const override { return kLayout; }
    bool isElite() const override { return true; }
    ValueRef stageRecord() const override;
    int triesLeftToday() const override { return triesLeft_; }
    void afterLayout() override;
    void afterSweep() override;
    void sweepRefused(ValueRef reply) override;

private:
    Ref<Label> lbSyNum;
    Ref<Node> btnBuy;
    int triesLeft_ = MAXFIGHT_COUNT;
    int buyCount_ = 0;
};

}  // namespace vek
