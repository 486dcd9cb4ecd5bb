#pragma once
// The item panel of the selected goods in the bag tab: picture, count, name, unit price and
// description, with use (command 39), sale (the sale panel) and where-to-obtain (the dialog
// "FindLayer") inside its `saleNode`. Every count comes from the player data, which the host
// has brought up to date before a reply arrives.

#include "core/base/CCBIUIBase.h"
#include "host/engine/Label.h"

namespace vek {

class GoodsCell;
class PackageLayer;

class GoodsInfo : public CCBIUIBase {
public:
    static constexpr const char* kLayout = "person/c_person_iteminfo.ccbi";
    static constexpr int USE_CMD = 39;
    static constexpr int kManualType = 13;
    static constexpr int kRootWindowTag = 400;
    static constexpr double kShrinkSeconds = 0.2;

    static Ref<GoodsInfo> create();
    const char* kind() const override { return "GoodsInfo"; }

    void initLayer(const Ref<PackageLayer>& bag, const Ref<GoodsCell>& cell, int goodsId);
    void updateInfo(const Ref<GoodsCell>& cell, int goodsId);

    void onUse(const Args& args = {});
    void useCallBack(const Args& args);
    void onSale(const Args& args = {});
    void onGet(const Args& args = {});
    void onExit(const Args& args = {});

    void resetGoodsNum();
    void rmCallback();
    void rmSale();

    int goodsId() const { return _goodsId; }
    Ref<GoodsCell> cell() const { return _cell.lock(); }
    Ref<Node> saleHolder() const { return saleNode; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    WeakRef<PackageLayer> _packageLayer;
    WeakRef<GoodsCell> _cell;
    int _goodsId = 0;
    int usedGoods_ = 0;  // the goods of the 39 last sent

    Ref<Node> selGoodsIcon;
    Ref<Label> selGoodsNum;
    Ref<Label> selGoodsName;
    Ref<Label> selGoodsMoney;
    Ref<Label> desLabel;
    Ref<Node> saleNode;
};

}  // namespace vek
