/*
 * Loads a cell's layout once and fills it from a goods record. init() comes first, since it loads
 * the layout and then calls setGoods(); setStatus() only tints the background.
 */
#include "shop/ShopCell.h"

#include "core/host/DataMap.h"
#include "shop/ShopRules.h"

namespace vek {

Ref<ShopCell> ShopCell::create() { return makeScreen<ShopCell>(); }

void ShopCell::bindings(LayoutBindings& b) {
    CCBICellBase::bindings(b);
    b.member("iconNode", iconNode);
    b.member("name", name);
    b.member("cost", cost);
    b.member("moneyType", moneyType);
    b.member("bgSprite", bgSprite);
}

void ShopCell::init(int goodsId) {
    // A second init() is ignored even for another id; setGoods() is the way to change the goods.
    if (filled_) return;
    CCBReaderLoad(kLayout);
    filled_ = true;
    setGoods(goodsId);
}

void ShopCell::setGoods(int goodsId) {
    goodsId_ = goodsId;
    const ValueRef record = shareMap().getPropFromId(goodsId);
    if (name) name->setString(record["n"].asString());
    const shop::Price price = shop::priceOf(record);
    if (price.currency == shop::Currency::Gold) {
        if (cost) cost->setString(std::to_string(price.unit));
    } else if (price.currency == shop::Currency::Copper) {
        if (cost) {
            cost->setString(std::to_string(price.unit));
            cost->setColor({255, 255, 255});
        }
        if (moneyType) moneyType->setDisplayFrame("resource_2.png");
    }
    if (iconNode && record.isObject()) {
        // Without this, each call would stack another icon on the last. An iconId of 12 shows the
        // frame "12.png".
        iconNode->removeAllChildren();
        iconNode->addChild(Sprite::createWithSpriteFrameName(std::to_string(record["iconId"].asInt(0)) + ".png"));
    }
}

void ShopCell::setStatus(bool selected) {
    // White has to be set explicitly, or the selected tint would stay after deselection.
    if (bgSprite) bgSprite->setColor(selected ? kSelected : Color3B{255, 255, 255});
}

}  // namespace vek
