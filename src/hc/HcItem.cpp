#include "hc/HcItem.h"

#include <string>

#include "host/engine/Sprite.h"

namespace vek {

Ref<HcItem> HcItem::create() { return makeScreen<HcItem>(); }

void HcItem::bindings(LayoutBindings& b) {
    b.member("nameTf", nameTf);
    b.member("numTf", numTf);
    b.member("iconNd", iconNd);
    b.handler("onClicked", &HcItem::onClicked);
}

void HcItem::init(const HcRecord& record, Callback callback) {
    if (record_ || !record) return;
    CCBReaderLoad(kLayout);
    record_ = record;
    callback_ = std::move(callback);
    if (nameTf) nameTf->setString(record_->name);
    updateView();
    if (iconNd) {
        Ref<Sprite> icon = Sprite::createWithSpriteFrameName(std::to_string(record_->imgId) + ".png");
        icon->setScale(kIconScale);
        iconNd->addChild(icon);
    }
}

void HcItem::updateView() {
    if (!record_) return;
    record_->update();
    if (numTf) numTf->setString(std::to_string(record_->getMaxNum()));
}

void HcItem::onTouched() {
    if (record_ && callback_) callback_(std::static_pointer_cast<HcItem>(shared_from_this()));
}

}  // namespace vek
