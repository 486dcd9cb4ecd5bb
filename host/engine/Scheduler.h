#pragma once
// Timers on the director's virtual clock (the scheduler phase of Director::step).
//
// A timer with interval I > 0 and delay D fires at D + I, D + 2I, ... seconds of its own
// clock, which starts at 0 when it is scheduled and advances by each step's time (not while
// its target node is not running). Every firing due within a step fires in that step, in
// order, with I at position 1. A timer with interval 0 fires once per step, after its delay,
// with the step's time at position 1. `times` limits the number of firings (0: no limit).
// Timers scheduled during a scheduler phase first run in the next step; a timer unscheduled
// during the phase does not fire again. Timers fire in the order they were scheduled.
// A timer whose target is gone is dropped.

#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "host/base/Callback.h"
#include "host/base/Object.h"

namespace vek {

using TimerId = uint64_t;

class Scheduler {
public:
    TimerId schedule(Callback callback, double interval = 0, unsigned times = 0, double delay = 0);
    // As above, tied to `target`: paused while a Node target is not running, dropped once the
    // target is gone, unscheduled with unscheduleAllFor.
    TimerId scheduleFor(const Ref<Object>& target, Callback callback, double interval = 0, unsigned times = 0,
                        double delay = 0);
    void unschedule(TimerId id);
    void unscheduleAllFor(const Object* target);
    void unscheduleAll();
    bool isScheduled(TimerId id) const;
    size_t count() const;

    // The scheduler phase of one step of `dt` seconds.
    void update(double dt);

private:
    struct Timer {
        Callback callback;
        WeakRef<Object> target;
        bool hasTarget = false;
        double interval = 0;
        unsigned times = 0;
        double delay = 0;
        double clock = 0;   // own elapsed time
        double nextDue = 0; // clock value of the next firing
        unsigned fired = 0;
        const Object* key = nullptr;  // the target's address, for byTarget_
    };
    using Timers = std::map<TimerId, Timer>;
    Timers::iterator erase(Timers::iterator it);

    Timers timers_;
    std::vector<TimerId> dueScratch_;  // the ids a phase visits, kept to spare an allocation per step
    // The timers of each target, so that a node's clean-up does not search every timer.
    std::unordered_map<const Object*, std::set<TimerId>> byTarget_;
    TimerId nextId_ = 1;
};

}  // namespace vek
