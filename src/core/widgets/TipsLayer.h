#pragma once
// The goods tooltip shown while a goods icon is held. The caller makes it, runs init(goodsId),
// places it, adds it to its own node and removes it when the press ends; the tooltip neither
// removes itself nor takes touches.

#include <string>

#include "core/base/CCBICellBase.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

// What the tooltip shows of a goods record.
struct TipsContent {
    std::string name;
    std::string description;  // "" for the record's "0"
    int price = 0;
    bool showsPrice = false;  // price and its icon are hidden for a price of 0
    std::string iconFrame;
};

// The sprite frame of a goods icon: the icon id ("resource_11" for 2029), with "ico_" before
// it for goods ids from 7000 up to 7999, and ".png" after it.
std::string goodsIconFrame(int goodsId, int iconId);
// Reads "n", "d", "iconId" and "s" of a goods record; missing members read empty or 0.
TipsContent tipsContentOf(int goodsId, ValueRef record);

class TipsLayer : public CCBICellBase {
public:
    static constexpr const char* kLayout = "help/c_zhuangbei_tips.ccbi";

    static Ref<TipsLayer> create();
    void init(int goodsId);
    const char* kind() const override { return "TipsLayer"; }

    ValueRef getGoodsRecord() const { return record_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Label> goodsName_;
    Ref<Label> des_;
    Ref<Label> cost_;
    Ref<Sprite> goodsPic_;
    Ref<Node> costPic_;
    Value record_;
};

}  // namespace vek
