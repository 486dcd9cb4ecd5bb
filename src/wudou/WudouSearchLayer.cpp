/*
 * Sweeps a magnifier over the layout and turns a press of the close button into one cancel request
 * at a time, whose reply decides whether the overlay goes or stays.
 */
#include "wudou/WudouSearchLayer.h"

#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/engine/Actions.h"
#include "host/ui/Toast1.h"
#include "wudou/WudouLayer.h"

namespace vek {

Ref<WudouSearchLayer> WudouSearchLayer::create() { return makeScreen<WudouSearchLayer>(); }

void WudouSearchLayer::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("zoomBg", zoomBg);
    b.handler("onExit", &WudouSearchLayer::onExit);
}

void WudouSearchLayer::init() {
    CCBReaderLoad(kLayout);
    zoom_ = Sprite::createWithSpriteFrameName(kMagnifier);
    if (zoomBg) {
        zoom_->setPosition(zoomBg->getPosition());
        zoomBg->getParent()->addChild(zoom_);
    } else {
        zoom_->setPosition(380, 330);
        addChild(zoom_);
    }
    // The second jump negates both the distance and the height, so each round ends where it began
    // and the sprite does not drift: 200 right over a crest of 60, then 200 back through a trough
    // of 60.
    zoom_->runAction(RepeatForever::create(
        Sequence::create({JumpBy::create(kSweepSeconds, Point{kSweep, 0}, kArcHeight, 1),
                          JumpBy::create(kSweepSeconds, Point{-kSweep, 0}, -kArcHeight, 1)})));
}

void WudouSearchLayer::onExit(const Args&) {
    // Further presses are dropped until cancelBack clears the flag.
    if (cancelWaiting_) return;
    cancelWaiting_ = true;
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", CANCEL_ID);
    shareVekMgr().sendMsgFromQul(request, register_(this, &WudouSearchLayer::cancelBack));
}

void WudouSearchLayer::cancelBack(const Args& args) {
    cancelWaiting_ = false;
    const ValueRef reply = args.value(2);
    if (reply["result"].asInt(0) != 0) {
        const std::string desp = UtilTools::GB2312ToUTF8(reply["desp"].asString());
        if (!desp.empty()) Toast1::createFromCCBI()->addWithStringAndFade(desp);
        return;
    }
    // Holds a reference, because leaving the parent may drop the last other one while this method
    // is still running.
    const Ref<Node> keep = refOf(this);
    if (auto* screen = dynamic_cast<WudouLayer*>(getParent())) screen->cancelSearch();
    removeFromParentAndCleanup(true);
}

}  // namespace vek
