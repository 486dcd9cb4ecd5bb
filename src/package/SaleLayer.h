#pragma once
// The sale panel inside the item panel: the goods, its bag count and unit price, a typed count
// and the confirm that sends command 41. A press of the confirm while a sale waits for its
// reply is ignored. A touch outside its rectangle closes it.

#include "core/base/CCBIContentDialogBase.h"
#include "core/host/InputLabel.h"
#include "host/engine/Label.h"

namespace vek {

class GoodsInfo;
class PackageLayer;

class SaleLayer : public CCBIContentDialogBase {
public:
    static constexpr const char* kLayout = "person/c_person_itemsell.ccbi";
    static constexpr int SALE_CMD = 41;
    static constexpr Rect kAllowRect{{310, 70}, {350, 440}};

    static Ref<SaleLayer> create();
    const char* kind() const override { return "SaleLayer"; }

    void initLayer(const Ref<PackageLayer>& bag, const Ref<GoodsInfo>& panel, int goodsId);
    void updateInfo(int goodsId);
    void onMax(const Args& args = {});
    void onSureSale(const Args& args = {});
    void saleCallBack(const Args& args);

    bool isWaiting() const { return waiting_; }
    int pid = 0;
    int num = 0;

protected:
    void bindings(LayoutBindings& b) override;

private:
    WeakRef<PackageLayer> _packageLayer;
    WeakRef<GoodsInfo> _parent;
    bool waiting_ = false;  // a 41 is out

    Ref<Node> goodsIcon;
    Ref<Label> goodsName;
    Ref<Label> goodsNum;
    Ref<Label> saleMoney;
    Ref<InputLabel> inputNum;
};

}  // namespace vek
