/*
 * Hides a change of the running scene behind a black layer. changeEffect() stores the arguments,
 * builds the layer and gives it a sequence: fade in, funcBack(), fade out, remove the node.
 * funcBack() hands the stored arguments to the callback, which must be set before the run.
 */
#include "core/widgets/ChangeEffect.h"

#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/engine/Actions.h"
#include "host/engine/Director.h"
#include "host/engine/LayerColor.h"
#include "host/engine/Scene.h"

namespace vek {

Ref<ChangeEffect> ChangeEffect::create() { return std::make_shared<ChangeEffect>(); }

void ChangeEffect::changeEffect(Args args) {
    if (!callBackFunc_) return;
    Ref<Scene> scene = rt().get<Director>().getRunningScene();
    if (!scene) {
        logWarn("ChangeEffect: no running scene");
        return;
    }
    // args_ and thisNode_ describe the latest run only; a new run replaces both.
    args_ = std::move(args);
    Ref<Node> node = Node::create();
    thisNode_ = node;
    Ref<LayerColor> black = LayerColor::create(Color4B{0, 0, 0, 0}, Director::kDesignWidth, Director::kDesignHeight);
    black->setOpacity(0);
    node->addChild(black);

    // The steps hold the instance, so it lives as long as its transition runs.
    Ref<ChangeEffect> self = std::static_pointer_cast<ChangeEffect>(shared_from_this());
    black->runAction(Sequence::create({
        FadeIn::create(kFadeSeconds),
        CallFunc::create(std::function<void()>([self] { self->funcBack(); })),
        FadeOut::create(kFadeSeconds),
        CallFunc::create(std::function<void()>([weak = WeakRef<Node>(node)] {
            // The node owns the layer that runs this action, so a strong reference here would form
            // a cycle.
            if (Ref<Node> n = weak.lock()) n->removeFromParentAndCleanup(true);
        })),
    }));
    scene->addChild(node, kZOrder, kTag);
}

void ChangeEffect::funcBack() {
    // The copy keeps the function alive even if it replaces the callback while running.
    if (Func run = callBackFunc_) run(args_);
}

void ChangeEffect::removeSelf() {
    if (Ref<Node> node = thisNode_.lock()) node->removeFromParentAndCleanup(true);
}

}  // namespace vek
