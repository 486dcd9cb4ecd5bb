/*
 * Shows one calendar day from the current month's table and plays the timeline of its state.
 * init() loads the layout and fills in the goods; setVip and setStatus then change the parts which
 * that layout binds, so they belong after it. The icon routine is a free function, shared with the
 * reward pop-up and the gift slots.
 */
#include "sign/DailyGetCell.h"

#include "core/host/DataMap.h"
#include "core/widgets/KaiFuGoodsCell.h"
#include "host/layout/AnimationManager.h"
#include "huodong/FirstRechargeRules.h"
#include "sign/SignLayer.h"
#include "sign/SignRules.h"

namespace vek {

namespace {
constexpr double kBadgeScale = 0.5;
}

void showSignGoodsIcon(Sprite& icon, int goodsId, bool badge) {
    const ValueRef prop = shareMap().getPropFromId(goodsId);
    icon.setDisplayFrame(firstrecharge::slotIconFrame(goodsId, prop["iconId"].asInt(0)));
    // The icon sprite can be reused, so an earlier badge is removed before the early return;
    // otherwise a non-fragment goods would keep it.
    icon.removeAllChildren();
    if (!badge || !isFragmentGoods(goodsId)) return;
    Ref<Sprite> mark = Sprite::createWithSpriteFrameName(DailyGetCell::kFragmentBadge);
    mark->setScale(kBadgeScale);
    const Size size = icon.getContentSize();
    // Centres the badge on the middle of the icon's top edge.
    mark->setPosition({size.width / 2, size.height});
    icon.addChild(mark);
}

Ref<DailyGetCell> DailyGetCell::create() { return makeScreen<DailyGetCell>(); }

void DailyGetCell::bindings(LayoutBindings& b) {
    CCBIUIBase::bindings(b);
    b.member("iconNode", iconNode);
    b.member("num", num);
    b.member("vipNode", vipNode);
    b.member("vipBg", vipBg);
    b.member("particleNode", particleNode);
}

void DailyGetCell::init(int day) {
    // The layout is loaded once; calling init() again only refreshes the goods.
    if (layoutRoots().empty()) CCBReaderLoad(kLayout);
    setInfo(day);
}

void DailyGetCell::setInfo(int day) {
    // Days count from 1 and table entries from 0.
    const ValueRef entry = sign::monthEntry(signInMonthTable(), day - 1);
    if (iconNode) showSignGoodsIcon(*iconNode, entry["goodsId"].asInt(0), true);
    if (num) num->setString(sign::amountText(entry["goodsNum"].asInt64(0)));
}

void DailyGetCell::setVip(int level) {
    if (vipNode) {
        vipNode->setString("V" + std::to_string(level) + "双倍");
        vipNode->setVisible(level > 0);
    }
    if (vipBg) vipBg->setVisible(level > 0);
}

const char* DailyGetCell::timelineOf(int state) {
    switch (state) {
        case sign::statusHave: return "4";
        case sign::statusNo: return "1";
        case sign::statusOK: return "2";
        case sign::statusVip: return "5";
        // A state without a case of its own plays "3".
        default: return "3";
    }
}

void DailyGetCell::setStatus(int state) {
    // Recorded even when there is no animation manager, because the sign-in window decides from it
    // what a touch does.
    state_ = state;
    if (Ref<AnimationManager> timelines = getAnimationMgr()) timelines->runAnimations(timelineOf(state));
    if (particleNode) particleNode->setVisible(state == sign::statusOK);
}

}  // namespace vek
