/*
 * Builds goods pictures from their data records, swaps the content of holder nodes and shows reply
 * texts as toasts, so that the bag screens share one rule for each.
 */
#include "package/GoodsIcon.h"

#include "core/host/UtilTools.h"
#include "core/widgets/KaiFuGoodsCell.h"
#include "host/engine/Sprite.h"
#include "host/ui/Toast1.h"

namespace vek {

Ref<Node> goodsIcon(int goodsId, ValueRef record) {
    const int iconId = record["iconId"].asInt(0);
    // A missing id reads as 0, so callers must expect null here; replaceContent then just leaves
    // the holder empty.
    if (iconId <= 0) return nullptr;
    Ref<Sprite> icon = Sprite::createWithSpriteFrameName(goodsCellIconFrame(goodsId, iconId));
    if (isFragmentGoods(goodsId)) icon->addChild(Sprite::createWithSpriteFrameName(KaiFuGoodsCell::kFragmentBadge));
    return icon;
}

void replaceContent(const Ref<Node>& holder, const Ref<Node>& content) {
    if (!holder) return;
    holder->removeAllChildren();
    if (content) holder->addChild(content);
}

void packageToast(const std::string& text) {
    if (!text.empty()) Toast1::createFromCCBI()->addWithStringAndFade(text);
}

void toastReplyText(ValueRef reply) { packageToast(UtilTools::GB2312ToUTF8(reply["desp"].asString())); }

}  // namespace vek
