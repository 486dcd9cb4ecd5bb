/*
 * Fires callbacks on a virtual clock that update(dt) advances. Timers sit in a map ordered by
 * rising id, which gives the firing order, and those with a target are also filed under its
 * address in byTarget_; erase keeps the two in step. update walks a snapshot of the ids and looks
 * each one up again, since a callback may add or remove timers, its own included.
 */
#include "host/engine/Scheduler.h"

#include <vector>

#include "host/engine/Node.h"
#include "host/engine/actions/Action.h"

namespace vek {

namespace {
// Firings of one timer in one step at most; guards against tiny intervals.
constexpr int kMaxFiringsPerStep = 10000;
}  // namespace

TimerId Scheduler::schedule(Callback callback, double interval, unsigned times, double delay) {
    Timer timer;
    timer.callback = std::move(callback);
    // A negative or NaN interval becomes 0, which means one firing per step.
    timer.interval = interval > 0 ? interval : 0;
    timer.times = times;
    timer.delay = delay > 0 ? delay : 0;
    // Delay 1 and interval 0.5 give a first firing at 1.5, then 2.0. The interval 0 path in update
    // tests the delay instead.
    timer.nextDue = timer.delay + timer.interval;
    const TimerId id = nextId_++;
    timers_.emplace(id, std::move(timer));
    return id;
}

TimerId Scheduler::scheduleFor(const Ref<Object>& target, Callback callback, double interval, unsigned times,
                               double delay) {
    const TimerId id = schedule(std::move(callback), interval, times, delay);
    Timer& timer = timers_.at(id);
    timer.target = target;
    timer.hasTarget = true;
    // Once the target is gone the weak reference cannot give its address, and erase still needs it
    // to find the byTarget_ entry.
    timer.key = target.get();
    byTarget_[timer.key].insert(id);
    return id;
}

Scheduler::Timers::iterator Scheduler::erase(Timers::iterator it) {
    if (it->second.hasTarget) {
        auto entry = byTarget_.find(it->second.key);
        if (entry != byTarget_.end()) {
            entry->second.erase(it->first);
            if (entry->second.empty()) byTarget_.erase(entry);
        }
    }
    return timers_.erase(it);
}

void Scheduler::unschedule(TimerId id) {
    auto it = timers_.find(id);
    if (it != timers_.end()) erase(it);
}

void Scheduler::unscheduleAllFor(const Object* target) {
    // Timers filed under this address: the target's own, or those of a target that is gone
    // and whose address it now has (dropped too, as every timer of a gone target is).
    auto entry = byTarget_.find(target);
    if (entry == byTarget_.end()) return;
    // A copy, because erase takes ids out of this set and destroys the set with the last one.
    const std::set<TimerId> ids = entry->second;
    for (const TimerId id : ids) {
        auto it = timers_.find(id);
        if (it == timers_.end()) continue;
        const Ref<Object> owner = it->second.target.lock();
        if (owner.get() == target || !owner) erase(it);
    }
}

void Scheduler::unscheduleAll() {
    timers_.clear();
    byTarget_.clear();
}

bool Scheduler::isScheduled(TimerId id) const { return timers_.count(id) != 0; }

size_t Scheduler::count() const { return timers_.size(); }

void Scheduler::update(double dt) {
    std::vector<TimerId> due = std::move(dueScratch_);  // a nested phase makes its own
    due.clear();
    for (const auto& entry : timers_) due.push_back(entry.first);  // timers added below wait a step
    for (const TimerId id : due) {
        auto it = timers_.find(id);
        if (it == timers_.end()) continue;
        // Held through this timer's turn, so the target cannot be destroyed during its own
        // callback.
        Ref<Object> owner;
        if (it->second.hasTarget) {
            owner = it->second.target.lock();
            if (!owner) {
                erase(it);
                continue;
            }
            // Skipped before the clock advances, so a paused timer resumes with the same wait
            // left.
            if (auto* node = dynamic_cast<Node*>(owner.get()); node && !node->isRunning()) continue;
        }
        Timer& timer = it->second;
        timer.clock += dt;
        if (timer.interval <= 0) {
            if (timer.clock < timer.delay - kTimeEpsilon) continue;
            // Copied because the timer, and the callback in it, may be erased before or during the
            // call.
            const Callback callback = timer.callback;
            const bool last = timer.times != 0 && ++timer.fired >= timer.times;
            if (last) erase(it);
            callback(dt);
            continue;
        }
        // With interval 0.1 and no delay, a step of 0.35 fires at 0.1, 0.2 and 0.3 and leaves
        // nextDue at 0.4. Firings beyond the cap stay due and continue in the next step.
        for (int n = 0; n < kMaxFiringsPerStep; ++n) {
            // Looked up for each firing, as the previous callback may have unscheduled this timer.
            it = timers_.find(id);
            if (it == timers_.end()) break;
            Timer& t = it->second;
            if (t.clock < t.nextDue - kTimeEpsilon) break;
            t.nextDue += t.interval;
            const Callback callback = t.callback;
            const double interval = t.interval;
            const bool last = t.times != 0 && ++t.fired >= t.times;
            // Erased before the call, so isScheduled is already false inside the last callback.
            if (last) erase(it);
            callback(interval);
            if (last) break;
        }
    }
    dueScratch_ = std::move(due);
}

}  // namespace vek
