#pragma once
// The shop's buy panel, a child of its window: the selected goods' name and description and the
// typed amount, bought with command 40. A buyer who cannot pay for one unit is asked to get
// more gold (the recharge window) or copper (the money bowl); either OK closes the window the
// panel belongs to first.
//
// Openers it calls: "MainUILayer.onRecharge", "MainUILayer.onAddMoney".

#include "core/base/CCBIUIBase.h"
#include "core/host/InputLabel.h"
#include "host/engine/Label.h"

namespace vek {

class ShopBuy : public CCBIUIBase {
public:
    static constexpr const char* kLayout = "shop/c_shop_itembuy.ccbi";
    static constexpr int BUY_CMD = 40;

    static Ref<ShopBuy> create();
    const char* kind() const override { return "ShopBuy"; }

    void initLayer(int goodsId);
    void setBuyInfo(int goodsId);
    void onSureBuy(const Args& args = {});
    void onMax(const Args& args = {});
    void buyCallback(const Args& args);
    void onDialog2Sure(const Args& args = {});
    void onDialog2Sure2(const Args& args = {});

    int goodsId() const { return goodsId_; }
    Ref<InputLabel> amountInput() const { return inputNum; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    void closeWindow();

    Ref<Label> selGoodsName;
    Ref<Label> desLabel;
    Ref<InputLabel> inputNum;
    int goodsId_ = 0;
};

}  // namespace vek
