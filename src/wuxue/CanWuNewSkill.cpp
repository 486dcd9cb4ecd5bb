/*
 * Shows a card with a name, a kind label and animated stars, then waits for one tap to close it.
 * init fills the card and schedules arm, which alone registers the touch handler; onTouch then
 * removes the card and runs the closing callback.
 */
#include "wuxue/CanWuNewSkill.h"

#include "core/ArtRecord.h"
#include "host/engine/Actions.h"
#include "host/engine/Sprite.h"
#include "wuxue/CanWuRules.h"

namespace vek {

Ref<CanWuNewSkill> CanWuNewSkill::create() { return makeScreen<CanWuNewSkill>(); }

void CanWuNewSkill::bindings(LayoutBindings& b) {
    b.member("wgName", wgName);
    b.member("typeName", typeName);
}

void CanWuNewSkill::init(const std::string& name, int weaponType, int quality, Callback onClosed) {
    setIsUsedForQul(true);
    CCBReaderLoad(kLayout);
    onClosed_ = std::move(onClosed);
    if (wgName) wgName->setString(name);
    if (typeName) typeName->setString(weaponLabel(weaponType));
    for (const Point at : canwu::starPositions(quality)) {
        Ref<Sprite> star = Sprite::createWithSpriteFrameName(kStarFrame);
        // Each star waits at scale 0, so it is invisible at first. The steps last 0.75 + 0.14 +
        // 0.11 = 1.0 second, the same as the touch delay.
        star->setPosition(at);
        star->setScale(0);
        star->runAction(Sequence::create({DelayTime::create(kStarDelay), ScaleTo::create(kStarGrow, kStarPeak),
                                          ScaleTo::create(kStarSettle, 1.0)}));
        addChild(star, 1);
    }
    // A weak reference keeps the pending action from holding its own card alive.
    WeakRef<CanWuNewSkill> weak = refOf(this);
    runAction(Sequence::create({DelayTime::create(kTouchDelay), CallFunc::create([weak] {
                                    if (Ref<CanWuNewSkill> self = weak.lock()) self->arm();
                                })}));
}

void CanWuNewSkill::arm() {
    armed_ = true;
    setIsUsedForQul(false);
    registerScriptTouchHandler(register_(this, &CanWuNewSkill::onTouch), kTouchPriority, true);
}

void CanWuNewSkill::onTouch(const Args& args) {
    if (!armed_ || args.text(1) != "ended") return;
    // Cleared before anything else, so a second release cannot close the card twice.
    armed_ = false;
    // Copied to a local because removal may destroy this object and onClosed_ with it.
    const Callback closed = onClosed_;
    unregisterScriptTouchHandler();
    removeFromParentAndCleanup(true);
    closed();
}

}  // namespace vek
