/*
 * Hands out one shared pointer node. The scene tree owns it and the runtime's slot only refers to
 * it weakly, so the slot does not keep it alive.
 */
#include "core/host/GuideClick.h"

#include "host/base/Runtime.h"
#include "host/engine/Actions.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"

namespace vek {

namespace {
struct GuideClickSlot {
    WeakRef<GuideClick> pointer;
};
}  // namespace

Ref<GuideClick> GuideClick::current() {
    Ref<GuideClick> pointer = rt().get<GuideClickSlot>().pointer.lock();
    // A removed pointer may still be held somewhere, so it counts as present only while it has a
    // parent.
    return pointer && pointer->getParent() ? pointer : nullptr;
}

Ref<GuideClick> GuideClick::shareGuide(int) {
    if (Ref<GuideClick> pointer = current()) return pointer;
    Ref<Scene> scene = rt().get<Director>().getRunningScene();
    if (!scene) return nullptr;
    auto pointer = std::make_shared<GuideClick>();
    scene->addChild(pointer, kZOrder);
    rt().get<GuideClickSlot>().pointer = pointer;
    return pointer;
}

void GuideClick::setNewPosition(double x, double y, double width, double height) {
    // The middle anchor centres the rectangle: 40 by 20 at (100, 50) spans x 80 to 120 and y 40 to
    // 60.
    setAnchorPoint({0.5, 0.5});
    setContentSize({width, height});
    setPosition(x, y);
}

void GuideClick::autoRemove(double seconds) {
    runAction(Sequence::create({DelayTime::create(seconds), RemoveSelf::create()}));
}

void GuideClick::removeSelf() { removeFromParentAndCleanup(true); }

}  // namespace vek
