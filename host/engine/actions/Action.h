#pragma once
// Timed actions on the director's virtual clock.
//
// An action is run by a node (Node::runAction) and driven in the actions phase of every
// Director::step. It measures its own elapsed time from the moment it was run, counting only
// the steps during which its node is running; an action whose end falls inside a step ends in
// that step with its exact end value. Composite actions place their parts on one time line:
// a part that ends inside a step hands the rest of the step to the next part, so a 1 s
// DelayTime followed by a CallFunc fires on the step whose clock reaches 1.0 s (within
// 1e-9 s), and a Sequence ends exactly at the sum of its parts.
//
// Protocol for the driver and for composites: startWithTarget() once, then progressTo() with
// a non-decreasing elapsed time, then stop(). An action object runs on one node at a time.

#include <limits>

#include "host/base/Object.h"

namespace vek {

class Node;

// Times closer than this count as equal, so frames of 1/60 s add up to whole seconds.
constexpr double kTimeEpsilon = 1e-9;
constexpr double kForeverDuration = std::numeric_limits<double>::infinity();

class Action : public Object {
public:
    // Seconds the action lasts: 0 for instant actions, kForeverDuration for RepeatForever.
    virtual double getDuration() const = 0;

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // The node running the action; null before it starts or once the node is gone.
    Ref<Node> getTarget() const { return target_.lock(); }
    bool isDone() const { return done_; }
    // True once the action was stopped from outside (stopAction, clean-up).
    bool isCancelled() const { return cancelled_; }
    // Counts the starts. A driver or composite that saw `run` before calling in knows the run
    // it was driving is over when this gives true: stopped, or started again from a callback.
    unsigned long long runId() const { return runs_; }
    bool endedSince(unsigned long long run) const { return cancelled_ || runs_ != run; }

    virtual void startWithTarget(Node* target);
    // Brings the action to `elapsed` seconds after its start.
    virtual void progressTo(double elapsed) = 0;
    virtual void stop();
    // Stops the action from outside; composites cancel their parts too.
    virtual void cancel();

protected:
    void markDone() { done_ = true; }
    Node* target() const;

private:
    WeakRef<Node> target_;
    int tag_ = -1;
    bool done_ = false;
    bool cancelled_ = false;
    unsigned long long runs_ = 0;

    // The node's bookkeeping of its top-level actions.
    friend class Node;
    double clockElapsed_ = 0;
    double lastClock_ = 0;
};

// An action over a duration; subclasses set their state at progress t in [0, 1].
class IntervalAction : public Action {
public:
    double getDuration() const override { return duration_; }
    void progressTo(double elapsed) override;

protected:
    explicit IntervalAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
    // t = 1 exactly at the end.
    virtual void update(double t) = 0;

private:
    double duration_;
};

// An action that acts once, at its start.
class InstantAction : public Action {
public:
    double getDuration() const override { return 0; }
    void progressTo(double elapsed) override;

protected:
    virtual void execute(Node& target) = 0;
};

}  // namespace vek
