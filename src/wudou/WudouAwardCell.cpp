/*
 * Builds a reward cell from a sprite frame name and an amount; the layout loads first because the
 * label, the button and the size that centres the icon are read afterwards.
 */
#include "wudou/WudouAwardCell.h"

#include "core/host/CCScrollMenuEx.h"
#include "wudou/WudouRules.h"

namespace vek {

Ref<WudouAwardCell> WudouAwardCell::create() { return makeScreen<WudouAwardCell>(); }

void WudouAwardCell::bindings(LayoutBindings& b) {
    CCBICellBase::bindings(b);
    b.member("goodsNum", goodsNum);
    b.member("goodsBg", goodsBg);
}

void WudouAwardCell::init(const std::string& frameName, long long amount) {
    CCBReaderLoad(kLayout);
    if (goodsNum) goodsNum->setString(amountText(amount));
    icon_ = Sprite::createWithSpriteFrameName(frameName + ".png");
    const Size size = getContentSize();
    icon_->setPosition(size.width / 2, size.height / 2);
    // The negative z-order draws the icon behind the amount.
    addChild(icon_, -1);
    if (goodsBg) {
        if (auto* menu = dynamic_cast<CCScrollMenuEx*>(goodsBg->getParent())) menu->setTouchRect(kTouchArea);
    }
}

}  // namespace vek
