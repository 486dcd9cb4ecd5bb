#pragma once
// One goods of the shop's grid: its name, unit price with the currency icon, and its icon. A
// cell made with create() and not yet given init() is empty.

#include "core/base/CCBICellBase.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

class ShopCell : public CCBICellBase {
public:
    static constexpr const char* kLayout = "shop/c_shop_single.ccbi";
    static constexpr Color3B kSelected{205, 252, 207};

    static Ref<ShopCell> create();
    const char* kind() const override { return "ShopCell"; }

    void init(int goodsId);
    void setGoods(int goodsId);
    void setStatus(bool selected);

    bool isFilled() const { return filled_; }
    int goodsId() const { return goodsId_; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Node> iconNode;
    Ref<Label> name;
    Ref<Label> cost;
    Ref<Sprite> moneyType;
    Ref<Sprite> bgSprite;
    bool filled_ = false;
    int goodsId_ = 0;
};

}  // namespace vek
