/*
 * Shows an unlocked feature's icon and moves it to its target after a touch. The states run one
 * way: shown, armed after the delay, moving, removed. A running guide is delayed on showing and
 * released exactly once, either when the flight ends or when the layer leaves the scene early,
 * with holdsGuide_ deciding which of the two does it.
 */
#include "hub/UiOpenLayer.h"

#include "core/host/GuideLayer.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Actions.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/engine/Sprite.h"

namespace vek {

Ref<UiOpenLayer> UiOpenLayer::create() { return makeScreen<UiOpenLayer>(); }

void UiOpenLayer::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("iconNd", iconNd);
}

void UiOpenLayer::initLayerAndShow(Point target, const std::string& frameName, Callback moveCallback) {
    // Stays set until onArmed clears it, when the touch delay is over.
    setIsUsedForQul(true);
    CCBReaderLoad(kLayout);
    moveCallback_ = std::move(moveCallback);
    // A layout without the icon node still works: the icon then hangs on a node added to the layer
    // itself.
    if (!iconNd) {
        iconNd = Node::create();
        addChild(iconNd);
    }
    iconNd->addChild(Sprite::createWithSpriteFrameName(frameName));
    Node* parent = iconNd->getParent();
    // MoveTo works in the coordinates of the icon's parent, so the screen target is converted once
    // here.
    target_ = parent ? parent->convertToNodeSpace(target) : target;

    Ref<Scene> scene = rt().get<Director>().getRunningScene();
    if (!scene) return;
    scene->addChild(refOf(this), kZOrder);
    if (shareVekMgr().getIsGuideExist()) {
        GuideLayer::getInstance().setIsDelayTime(true);
        holdsGuide_ = true;
    }
    // The weak reference keeps the pending action from owning the layer that runs it, which would
    // form a cycle; a callback after the layer is gone does nothing.
    WeakRef<UiOpenLayer> weak = refOf(this);
    runAction(Sequence::create({DelayTime::create(kTouchDelay), CallFunc::create([weak] {
                                    if (Ref<UiOpenLayer> self = weak.lock()) self->onArmed();
                                })}));
}

void UiOpenLayer::onArmed() {
    armed_ = true;
    setIsUsedForQul(false);
    registerScriptTouchHandler(register_(this, &UiOpenLayer::onTouch), kTouchPriority, true);
}

void UiOpenLayer::onTouch(const Args& args) {
    // Only the end of a touch counts, and moving_ is set straight away so that a second touch
    // cannot start another flight.
    if (!armed_ || moving_ || args.text(1) != "ended") return;
    moving_ = true;
    moveCallback_();
    const double duration = moveCallback_ ? kMoveTime : 0.0;
    WeakRef<UiOpenLayer> weak = refOf(this);
    iconNd->runAction(Sequence::create({MoveTo::create(duration, target_), CallFunc::create([weak] {
                                            if (Ref<UiOpenLayer> self = weak.lock()) self->onMoveEnd();
                                        })}));
}

void UiOpenLayer::onMoveEnd() {
    // Cleared before the removal below, since that triggers onExit, which would otherwise update
    // and release the guide a second time.
    holdsGuide_ = false;
    if (shareVekMgr().getIsGuideExist()) {
        GuideLayer& guide = GuideLayer::getInstance();
        guide.updateGuide();
        guide.setIsDelayTime(false);
    }
    unregisterScriptTouchHandler();
    removeFromParentAndCleanup(true);
}

void UiOpenLayer::onExit() {
    CCBIDialogBase::onExit();
    // Gets past this point only when the layer goes before its flight has finished; without the
    // release the guide would stay delayed.
    if (!holdsGuide_) return;
    holdsGuide_ = false;
    if (shareVekMgr().getIsGuideExist()) {
        GuideLayer& guide = GuideLayer::getInstance();
        guide.updateGuide();
        guide.setIsDelayTime(false);
    }
}

}  // namespace vek
