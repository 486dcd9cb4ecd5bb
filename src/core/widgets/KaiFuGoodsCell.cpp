/*
 * Shows one goods icon with its count and reports a long press to its owner. init() fills the cell
 * and turns touches on. A press records its place and starts a timed check; if the finger is still
 * close to that place when the time is up, sendShow() asks for the tooltip. Sliding away or
 * lifting the finger forgets the place and sends a hide.
 */
#include "core/widgets/KaiFuGoodsCell.h"

#include "core/host/DataMap.h"
#include "host/base/Runtime.h"
#include "host/engine/Actions.h"
#include "host/engine/SpriteFrameCache.h"

namespace vek {

namespace {

// The squared distance, which saves a root: a slide of 3 by 4 gives 25, so the limit compared with
// it must be squared too.
double distance2(Point a, Point b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

GoodsEntry goodsEntryOf(ValueRef entry) { return GoodsEntry{entry["i"].asInt(0), entry["c"].asInt(0)}; }

std::string goodsCountText(long long count) {
    // Integer division drops the rest: 9999 stays "9999", while 10000 and 19999 both give "1万".
    if (count > 9999) return std::to_string(count / 10000) + "万";
    return std::to_string(count);
}

bool isFragmentGoods(int goodsId) { return goodsId >= 7000 && goodsId < 8000; }

// Goods 7000 to 7999 get the "ico_" prefix, so icon 12 becomes "ico_12.png". Goods 2029 has a
// fixed frame whatever its icon id.
std::string goodsCellIconFrame(int goodsId, int iconId) {
    std::string name = std::to_string(iconId);
    if (isFragmentGoods(goodsId)) name = "ico_" + name;
    if (goodsId == 2029) name = "resource_11";
    return name + ".png";
}

Ref<KaiFuGoodsCell> KaiFuGoodsCell::create() { return makeScreen<KaiFuGoodsCell>(); }

void KaiFuGoodsCell::bindings(LayoutBindings& b) {
    CCBICellBase::bindings(b);
    b.member("count", count);
    b.member("pic", pic);
}

void KaiFuGoodsCell::init(const GoodsEntry& item, Callback popupTips) {
    CCBReaderLoad(kLayout);
    popupTips_ = std::move(popupTips);
    goodsId_ = item.i;
    if (count) count->setString(goodsCountText(item.c));

    // A goods without a record, or a frame the cache does not know, leaves the picture empty.
    const ValueRef record = shareMap().getPropFromId(item.i);
    const std::string frame = goodsCellIconFrame(item.i, record["iconId"].asInt(0));
    if (pic && record.isObject() && rt().get<SpriteFrameCache>().hasFrame(frame)) {
        pic->setDisplayFrame(frame);
        if (isFragmentGoods(item.i)) {
            Ref<Sprite> badge = Sprite::createWithSpriteFrameName(kFragmentBadge);
            badge->setPosition({0, 64});
            badge->setScale(0.5);
            pic->addChild(badge);
        }
    }
    setTouchEnabled(true);
}

// Records the touch place even when it lies outside the cell, so the hold check compares with the
// newest one. The hit area is a square around the node's origin, its edges excluded.
bool KaiFuGoodsCell::heard(const Touch& touch) {
    curTouchPos = touch.location;
    const Point local = convertToNodeSpace(touch.location);
    return local.x > -kHalfSide && local.x < kHalfSide && local.y > -kHalfSide && local.y < kHalfSide;
}

bool KaiFuGoodsCell::onTouchBegan(const Touch& touch) {
    if (!heard(touch)) return false;
    recordPos = touch.location;
    stopActionByTag(kHoldActionTag);  // one check per press
    // The check is an action on this cell, tagged so that the next press can stop it.
    Ref<Action> hold = Sequence::create(
        {DelayTime::create(kHoldSeconds), CallFunc::create(register_(this, &KaiFuGoodsCell::delayCallbackFunc))});
    hold->setTag(kHoldActionTag);
    runAction(hold);
    return true;
}

void KaiFuGoodsCell::onTouchMoved(const Touch& touch) {
    if (!heard(touch)) return;
    if (recordPos && distance2(*recordPos, touch.location) > kSlideDistance2) {
        // With the place forgotten, a pending hold check shows nothing and further moves of this
        // press send no second hide.
        recordPos.reset();
        sendHide();
    }
}

void KaiFuGoodsCell::onTouchEnded(const Touch& touch) {
    if (!heard(touch)) return;
    recordPos.reset();
    sendHide();
}

void KaiFuGoodsCell::onTouchCancelled(const Touch& touch) { heard(touch); }

void KaiFuGoodsCell::delayCallbackFunc(const Args&) {
    // Both places are needed: recordPos is empty once the press has ended or slid away.
    if (recordPos && curTouchPos && distance2(*recordPos, *curTouchPos) < kSlideDistance2) sendShow();
}

void KaiFuGoodsCell::sendShow() {
    Ref<GoodsTipsReport> report = std::make_shared<GoodsTipsReport>();
    report->data = goodsId_;
    report->isPopup = true;
    const Node* parent = getParent();
    // The cell's position is in its parent's coordinates, so the parent converts it; without a
    // parent it is passed on as it is.
    report->pos = parent ? parent->convertToWorldSpace(getPosition()) : getPosition();
    // Calling a copy keeps the callback whole if the owner's reaction makes this cell drop its
    // own.
    const Callback tips = popupTips_;
    tips(report);
}

void KaiFuGoodsCell::sendHide() {
    Ref<GoodsTipsReport> report = std::make_shared<GoodsTipsReport>();
    const Callback tips = popupTips_;
    tips(report);
}

void KaiFuGoodsCell::dropCallbacks() {
    CCBICellBase::dropCallbacks();
    popupTips_ = Callback();
}

}  // namespace vek
