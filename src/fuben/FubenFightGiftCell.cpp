/*
 * Shows one goods entry in a list cell, taking the count from the entry and the name and icon from
 * the goods table.
 */
#include "fuben/FubenFightGiftCell.h"

#include "core/host/DataMap.h"
#include "fuben/FubenRules.h"

namespace vek {

Ref<FubenFightGiftCell> FubenFightGiftCell::create() { return makeScreen<FubenFightGiftCell>(); }

void FubenFightGiftCell::bindings(LayoutBindings& b) {
    CCBICellBase::bindings(b);
    b.member("pic", pic);
    b.member("name", name);
    b.member("count", count);
}

void FubenFightGiftCell::init(const GoodsEntry& goods) {
    goods_ = goods;
    CCBReaderLoad(kLayout);
    const ValueRef record = shareMap().getPropFromId(goods.i);
    // The frame is chosen from both the goods id and the record's "iconId", which counts as 0 when
    // absent.
    if (pic) pic->setDisplayFrame(fuben::giftFrame(goods.i, record["iconId"].asInt(0)));
    if (name) name->setString(record["n"].asString());
    if (count) count->setString(std::to_string(goods.c));
}

}  // namespace vek
