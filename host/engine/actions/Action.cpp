/*
 * Keeps the start and cancel state of actions and turns elapsed time into effect: interval actions
 * get a progress clamped to 0..1, instant actions fire once per start.
 */
#include "host/engine/actions/Action.h"

#include <algorithm>

#include "host/engine/Node.h"

namespace vek {

void Action::startWithTarget(Node* target) {
    target_ = weakOf(target);
    done_ = false;
    cancelled_ = false;  // an action stopped earlier may be run again
    ++runs_;
}

void Action::stop() {}

void Action::cancel() {
    cancelled_ = true;
    stop();
}

Node* Action::target() const { return target_.lock().get(); }

void IntervalAction::progressTo(double elapsed) {
    if (isDone()) return;
    // A duration of 0 counts as finished at once, which also avoids dividing by it.
    double t = duration_ <= 0 ? 1 : elapsed / duration_;
    if (elapsed >= duration_ - kTimeEpsilon) t = 1;
    t = std::clamp(t, 0.0, 1.0);
    if (t >= 1) markDone();
    if (target()) update(t);
}

void InstantAction::progressTo(double) {
    if (isDone()) return;
    // Marked before execute, so a callback that restarts this action, clearing the flag, does not
    // find it set again afterwards.
    markDone();
    if (Ref<Node> node = getTarget()) execute(*node);
}

}  // namespace vek
