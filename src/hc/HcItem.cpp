/*
 * Fills one recipe row from a shared record and hands taps on it to the list's callback. init
 * loads the layout and sets the fixed name and icon, while updateView can be called again whenever
 * the bag changes.
 */
#include "hc/HcItem.h"

#include <string>

#include "host/engine/Menu.h"
#include "host/engine/Sprite.h"

namespace vek {

namespace {

// Goes through the whole subtree, since a menu may sit at any depth of the layout.
void quietMenus(Node& node) {
    for (const Ref<Node>& child : node.getChildren()) {
        if (auto* menu = dynamic_cast<Menu*>(child.get())) menu->setEnabled(false);
        quietMenus(*child);
    }
}

}  // namespace

Ref<HcItem> HcItem::create() { return makeScreen<HcItem>(); }

void HcItem::bindings(LayoutBindings& b) {
    b.member("nameTf", nameTf);
    b.member("numTf", numTf);
    b.member("iconNd", iconNd);
    b.handler("onClicked", &HcItem::onClicked);
}

void HcItem::init(const HcRecord& record, Callback callback) {
    // A row is filled once: a second record, or a null one, leaves it as it is.
    if (record_ || !record) return;
    CCBReaderLoad(kLayout);
    // The row's own button does nothing; the list's scroll menu takes the tap on the row.
    quietMenus(*this);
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
    // Recounts the bag first, so the number shown is not a stale one from the shared record.
    record_->update();
    if (numTf) numTf->setString(std::to_string(record_->getMaxNum()));
}

void HcItem::onTouched() {
    if (record_ && callback_) callback_(std::static_pointer_cast<HcItem>(shared_from_this()));
}

}  // namespace vek
