/*
 * Turns a goods id into a filled tooltip. init() loads the layout first, because the labels and
 * sprites it fills are bound by that load, then fetches the goods record from the shared map.
 * tipsContentOf() reduces the record to display values without touching a node.
 */
#include "core/widgets/TipsLayer.h"

#include "core/host/DataMap.h"

namespace vek {

std::string goodsIconFrame(int goodsId, int iconId) {
    // Both naming rules can apply at once: goods id 7005 with icon id 2029 gives
    // "ico_resource_11.png".
    std::string name = iconId == 2029 ? "resource_11" : std::to_string(iconId);
    if (goodsId >= 7000 && goodsId < 8000) name = "ico_" + name;
    return name + ".png";
}

TipsContent tipsContentOf(int goodsId, ValueRef record) {
    TipsContent content;
    content.name = record["n"].asString();
    content.description = record["d"].asString();
    if (content.description == "0") content.description.clear();
    content.price = record["s"].asInt(0);
    content.showsPrice = content.price != 0;
    content.iconFrame = goodsIconFrame(goodsId, record["iconId"].asInt(0));
    return content;
}

Ref<TipsLayer> TipsLayer::create() { return makeScreen<TipsLayer>(); }

void TipsLayer::bindings(LayoutBindings& b) {
    CCBICellBase::bindings(b);
    b.member("goodsName", goodsName_);
    b.member("des", des_);
    b.member("cost", cost_);
    b.member("goodsPic", goodsPic_);
    b.member("costPic", costPic_);
}

void TipsLayer::init(int goodsId) {
    CCBReaderLoad(kLayout);
    if (des_) {
        // Must follow the load, which binds des_. A height of 0 wraps the text at 290 and leaves
        // its height free.
        des_->setPositionY(des_->getPositionY() + 10);
        des_->setDimensions(Size{290, 0});
    }
    record_ = Value(shareMap().getPropFromId(goodsId));
    const TipsContent content = tipsContentOf(goodsId, record_);
    if (!content.showsPrice) {
        if (cost_) cost_->setVisible(false);
        if (costPic_) costPic_->setVisible(false);
    }
    if (goodsPic_) goodsPic_->setDisplayFrame(content.iconFrame);
    if (goodsName_) goodsName_->setString(content.name);
    if (des_) des_->setString(content.description);
    if (cost_) cost_->setString(std::to_string(content.price));
}

}  // namespace vek
