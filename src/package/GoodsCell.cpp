/*
 * Shows one goods in a cell, with its picture and its live bag count. init loads the layout once
 * and hands over to setGoods, which can be called again to change the goods.
 */
#include "package/GoodsCell.h"

#include <string>

#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "package/GoodsIcon.h"

namespace vek {

Ref<GoodsCell> GoodsCell::create() { return makeScreen<GoodsCell>(); }

void GoodsCell::bindings(LayoutBindings& b) {
    b.member("goodsNode", goodsNode);
    b.member("goodsNum", goodsNum);
    b.member("goodsBg", goodsBg);
}

void GoodsCell::init(int goodsId) {
    // A repeated init is ignored, even with another goods id.
    if (loaded_) return;
    loaded_ = true;
    CCBReaderLoad(kLayout);
    setGoods(goodsId);
}

void GoodsCell::setGoods(int goodsId) {
    goodsId_ = goodsId;
    Ref<Node> icon = goodsIcon(goodsId, shareMap().getPropFromId(goodsId));
    shown_ = icon != nullptr;
    // Without an icon the old picture and count stay, and `shown_` keeps setGoodsNum from writing
    // the new goods' count beside them.
    if (!shown_) return;
    replaceContent(goodsNode, icon);
    setGoodsNum();
}

void GoodsCell::setStatus(bool selected) {
    if (goodsBg) goodsBg->setDisplayFrame(selected ? kFrameSelected : kFrameNormal);
}

void GoodsCell::setGoodsNum() {
    if (shown_ && goodsNum) goodsNum->setString(std::to_string(shareVekMgr().getPlayerData().getGoodsNumFromBag(goodsId_)));
}

}  // namespace vek
