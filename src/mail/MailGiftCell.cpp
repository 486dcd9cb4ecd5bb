/*
 * Fills a gift cell from one goods entry: the count text comes from the entry itself, the picture
 * from the goods record found by its id.
 */
#include "mail/MailGiftCell.h"

#include "core/host/DataMap.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

Ref<MailGiftCell> MailGiftCell::create() { return makeScreen<MailGiftCell>(); }

void MailGiftCell::bindings(LayoutBindings& b) {
    b.member("giftPic", giftPic);
    b.member("count", count);
}

void MailGiftCell::init(const GoodsEntry& entry) {
    CCBReaderLoad(kLayout);
    if (auto* label = dynamic_cast<Label*>(count.get())) label->setString(std::to_string(entry.c));
    const ValueRef record = shareMap().getPropFromId(entry.i);
    auto* sprite = dynamic_cast<Sprite*>(giftPic.get());
    // An iconId of 120 selects the frame "120.png".
    if (sprite && record["iconId"].isInt()) sprite->setDisplayFrame(std::to_string(record["iconId"].asInt()) + ".png");
}

}  // namespace vek
