/*
 * Fills two pop-ups of the sign-in calendar: one shows a day's goods, the other asks for a VIP
 * level. The VIP dialog remembers the sign-in window that opened it, so that confirming can close
 * that window before the recharge screen opens, while cancelling removes the dialog alone.
 */
#include "sign/SignDialogs.h"

#include "core/Openers.h"
#include "core/host/DataMap.h"
#include "sign/DailyGetCell.h"
#include "sign/SignLayer.h"
#include "sign/SignRules.h"

namespace vek {

Ref<RewardsDetail> RewardsDetail::create() { return makeScreen<RewardsDetail>(); }

void RewardsDetail::bindings(LayoutBindings& b) {
    CCBIContentDialogBase::bindings(b);
    b.member("allowNode", allowNode);
    b.member("dayNd", dayNd);
    b.member("icon", icon);
    b.member("name", name);
    b.member("value", value);
}

void RewardsDetail::init(int day) {
    CCBReaderLoad(kLayout);
    if (allowNode) {
        // Turns the node's centre and scaled size into a lower-left corner with width and height.
        // A node at x 300, 200 wide and scaled by 1.5, gives a left edge of 150 and a width of
        // 300.
        const Point at = allowNode->getPosition();
        const Size size = allowNode->getContentSize();
        const double sx = allowNode->getScaleX();
        const double sy = allowNode->getScaleY();
        setAllowSize(at.x - size.width / 2 * sx, at.y - size.height / 2 * sy, size.width * sx, size.height * sy);
    }
    // The table is indexed from 0, so day 1 reads entry 0.
    const ValueRef entry = sign::monthEntry(signInMonthTable(), day - 1);
    const int goodsId = entry["goodsId"].asInt(0);
    if (dayNd) dayNd->setString(std::to_string(day));
    if (icon) showSignGoodsIcon(*icon, goodsId, true);
    if (name) name->setString(shareMap().getPropFromId(goodsId)["n"].asString());
    if (value) value->setString("x " + std::to_string(entry["goodsNum"].asInt64(0)));
}

Ref<DialogVip> DialogVip::create() { return makeScreen<DialogVip>(); }

void DialogVip::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("vipLevel", vipLevel);
    b.handler("onSure", &DialogVip::onSure);
    b.handler("onCancle", &DialogVip::onCancle);
}

void DialogVip::init(SignLayer& signWindow, int level) {
    // A weak link, because the window owns this dialog as a child and a strong one would form a
    // cycle.
    window_ = weakOf(&signWindow);
    CCBReaderLoad(kLayout);
    if (vipLevel) vipLevel->setString(std::to_string(level));
}

void DialogVip::onSure(const Args&) {
    // Closing the window also releases its children, this dialog among them, so it has to hold
    // itself until the recharge screen has been opened.
    Ref<DialogVip> keep = std::static_pointer_cast<DialogVip>(shared_from_this());
    // If the window is already gone, only the recharge step remains.
    if (Ref<SignLayer> window = window_.lock()) window->onExit();
    openScreen("MainUILayer.onRecharge");
}

void DialogVip::onCancle(const Args&) {
    Ref<DialogVip> keep = std::static_pointer_cast<DialogVip>(shared_from_this());
    removeFromParentAndCleanup(true);
}

}  // namespace vek
