/*
 * Holds the effects that InstantAction::progressTo triggers once per start: calling a callback, or
 * changing the node's visibility, position or parent.
 */
#include "host/engine/Node.h"
#include "host/engine/actions/CallFunc.h"
#include "host/engine/actions/CallFuncN.h"
#include "host/engine/actions/Hide.h"
#include "host/engine/actions/Place.h"
#include "host/engine/actions/RemoveSelf.h"
#include "host/engine/actions/Show.h"

namespace vek {

Ref<CallFunc> CallFunc::create(std::function<void()> fn) {
    // The wrapper drops the arguments, and an empty function becomes a call that does nothing.
    return create(Callback([fn = std::move(fn)](const Args&) {
        if (fn) fn();
    }));
}

void CallFunc::execute(Node&) {
    // The local copy stays valid even if the call releases this action.
    const Callback callback = callback_;
    callback();
}

void CallFuncN::execute(Node& target) {
    const Callback callback = callback_;
    callback(refOf(&target));
}

void Show::execute(Node& target) { target.setVisible(true); }
void Hide::execute(Node& target) { target.setVisible(false); }
void Place::execute(Node& target) { target.setPosition(position_); }
void RemoveSelf::execute(Node& target) { target.removeFromParentAndCleanup(cleanup_); }

}  // namespace vek
