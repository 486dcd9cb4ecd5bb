/*
 * Builds larger actions by driving inner ones through the same start, progress and stop protocol
 * that the outer action obeys. Sequence and the repeats turn elapsed time into time local to the
 * current part, and time left over when a part ends flows on into the next one. Spawn gives its
 * parts the same elapsed time, and the easings bend it first. Each progressTo notes runId before
 * it calls a part and returns if endedSince shows that a callback stopped or restarted the outer
 * action.
 */
#include <algorithm>
#include <cmath>

#include "host/engine/Node.h"
#include "host/engine/actions/EaseIn.h"
#include "host/engine/actions/EaseInOut.h"
#include "host/engine/actions/EaseOut.h"
#include "host/engine/actions/Repeat.h"
#include "host/engine/actions/RepeatForever.h"
#include "host/engine/actions/Sequence.h"
#include "host/engine/actions/Spawn.h"

namespace vek {

namespace {

// Rounds of a forever action in one step at most; guards against tiny inner durations.
constexpr int kMaxRoundsPerStep = 100000;

// Nulls are dropped at construction, so the loops over the parts can dereference them unchecked.
std::vector<Ref<Action>> withoutNulls(std::vector<Ref<Action>> actions) {
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    return actions;
}

}  // namespace

// --- Sequence

Ref<Sequence> Sequence::create(std::vector<Ref<Action>> actions) { return std::make_shared<Sequence>(std::move(actions)); }

Sequence::Sequence(std::vector<Ref<Action>> actions) : actions_(withoutNulls(std::move(actions))) {
    for (const Ref<Action>& a : actions_) {
        // Each part starts at the sum of the durations before it: parts of 1, 0 and 2 s start at
        // 0, 1 and 1, and the total is 3.
        starts_.push_back(duration_);
        duration_ += a->getDuration();
    }
}

// Only rewinds the sequence. Each part is started by progressTo when its turn comes, so it reads
// its start values after the earlier parts have changed the node.
void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::progressTo(double elapsed) {
    const unsigned long long run = runId();
    while (current_ < actions_.size()) {
        const Ref<Action> part = actions_[current_];
        const double local = elapsed - starts_[current_];
        // A part that reports done early does not pull the next one forward, which waits here for
        // its own start time. The tolerance lets a start missed by rounding count as reached.
        if (local < -kTimeEpsilon) break;
        if (!currentStarted_) {
            Node* node = target();
            if (!node) return;
            part->startWithTarget(node);
            currentStarted_ = true;
        }
        const double d = part->getDuration();
        // Capped at the part's duration, so a step that overshoots still gives the part its exact
        // end. The excess shows up in the local time of the next part.
        part->progressTo(std::min(local, d));
        // After a restart from a callback, current_ and currentStarted_ belong to the new run and
        // must not be advanced here.
        if (endedSince(run)) return;
        if (!part->isDone() && local < d - kTimeEpsilon) break;
        part->stop();
        ++current_;
        currentStarted_ = false;
    }
    // An empty sequence skips the loop and is done on its first progress.
    if (current_ >= actions_.size()) markDone();
}

void Sequence::stop() {
    // Parts that finished were already stopped in progressTo, so only the one in progress is left
    // to stop.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
}

void Sequence::cancel() {
    Action::cancel();
    // Action::cancel has already stopped the running part through the virtual stop. Flagging every
    // part as well lets a nested composite that is in the middle of progressTo notice the cancel
    // through endedSince.
    for (const Ref<Action>& a : actions_) a->cancel();
}

// --- Spawn

Ref<Spawn> Spawn::create(std::vector<Ref<Action>> actions) { return std::make_shared<Spawn>(std::move(actions)); }

Spawn::Spawn(std::vector<Ref<Action>> actions) : actions_(withoutNulls(std::move(actions))) {
    // The longest part sets the duration: parts of 1 and 3 s give 3.
    for (const Ref<Action>& a : actions_) duration_ = std::max(duration_, a->getDuration());
}

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (const Ref<Action>& a : actions_) a->startWithTarget(target);
}

void Spawn::progressTo(double elapsed) {
    const unsigned long long run = runId();
    bool all = true;
    for (size_t i = 0; i < actions_.size(); ++i) {
        // A finished part is neither driven nor stopped a second time while the longer ones go on.
        if (finished_[i]) continue;
        const Ref<Action> part = actions_[i];
        const double d = part->getDuration();
        part->progressTo(std::min(elapsed, d));
        if (endedSince(run)) return;
        if (part->isDone() || elapsed >= d - kTimeEpsilon) {
            part->stop();
            finished_[i] = true;
        } else {
            all = false;
        }
    }
    if (all) markDone();
}

void Spawn::stop() {
    // finished_ is empty until the first start, so its size is checked too in case stop comes
    // earlier.
    for (size_t i = 0; i < actions_.size() && i < finished_.size(); ++i) {
        if (!finished_[i]) actions_[i]->stop();
    }
}

void Spawn::cancel() {
    Action::cancel();
    for (const Ref<Action>& a : actions_) a->cancel();
}

// --- Repeat

Ref<Repeat> Repeat::create(const Ref<Action>& action, unsigned times) { return std::make_shared<Repeat>(action, times); }

// A null action gets zero rounds, so progressTo marks the repeat done without touching inner_.
Repeat::Repeat(Ref<Action> action, unsigned times) : inner_(std::move(action)), times_(inner_ ? times : 0) {}

double Repeat::getDuration() const { return inner_ ? inner_->getDuration() * times_ : 0; }

void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    rounds_ = 0;
    innerStarted_ = false;
}

void Repeat::progressTo(double elapsed) {
    const unsigned long long run = runId();
    const double d = inner_ ? inner_->getDuration() : 0;
    while (rounds_ < times_) {
        // Round n begins at n times d. With d = 2 and elapsed = 5, rounds 0 and 1 end at 2 and 4,
        // and round 2 is driven to local time 1.
        const double local = elapsed - rounds_ * d;
        if (!innerStarted_) {
            Node* node = target();
            if (!node) return;
            // A fresh start each round makes the inner action read its start values again, so a
            // repeated MoveBy adds up.
            inner_->startWithTarget(node);
            innerStarted_ = true;
        }
        inner_->progressTo(std::min(local, d));
        if (endedSince(run)) return;
        // With an inner duration of 0 this does not break, so all the rounds run in a single step.
        if (!inner_->isDone() && local < d - kTimeEpsilon) break;
        inner_->stop();
        ++rounds_;
        innerStarted_ = false;
    }
    if (rounds_ >= times_) markDone();
}

void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
}

void Repeat::cancel() {
    Action::cancel();
    if (inner_) inner_->cancel();
}

// --- RepeatForever

Ref<RepeatForever> RepeatForever::create(const Ref<Action>& action) { return std::make_shared<RepeatForever>(action); }

RepeatForever::RepeatForever(Ref<Action> action) : inner_(std::move(action)) {}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    roundStart_ = 0;
    // Elapsed time counts up from 0, so -1 matches no real step and the first one gets its round.
    lastElapsed_ = -1;
    innerStarted_ = false;
}

void RepeatForever::progressTo(double elapsed) {
    // Nothing in this method marks the action done; it runs until it is stopped from outside.
    if (!inner_) return;
    const unsigned long long run = runId();
    Node* node = target();
    if (!node) return;
    const double d = inner_->getDuration();
    // Rounds this short would not use up the step, so they cannot go through the catch-up loop
    // below.
    if (d <= kTimeEpsilon) {
        // One round per step.
        if (elapsed == lastElapsed_) return;
        lastElapsed_ = elapsed;
        inner_->startWithTarget(node);
        // The end lies at most kTimeEpsilon away, so time 0 already counts as the end for interval
        // actions.
        inner_->progressTo(0);
        if (!endedSince(run)) inner_->stop();
        return;
    }
    // If the limit is hit, roundStart_ keeps its place and the next step catches up from there.
    for (int round = 0; round < kMaxRoundsPerStep; ++round) {
        const double local = elapsed - roundStart_;
        if (!innerStarted_) {
            inner_->startWithTarget(node);
            innerStarted_ = true;
        }
        inner_->progressTo(std::min(local, d));
        if (endedSince(run)) return;
        if (!inner_->isDone() && local < d - kTimeEpsilon) break;
        inner_->stop();
        // With d = 0.4 and elapsed = 1.0, rounds end at 0.4 and 0.8, and the third is driven to
        // 0.2.
        roundStart_ += d;
        innerStarted_ = false;
    }
}

void RepeatForever::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
}

void RepeatForever::cancel() {
    Action::cancel();
    if (inner_) inner_->cancel();
}

// --- Easing

double EaseAction::getDuration() const { return inner_ ? inner_->getDuration() : 0; }

void EaseAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void EaseAction::progressTo(double elapsed) {
    if (!inner_) {
        markDone();
        return;
    }
    const unsigned long long run = runId();
    const double d = inner_->getDuration();
    double t = d <= 0 ? 1 : elapsed / d;
    if (elapsed >= d - kTimeEpsilon) t = 1;
    t = std::clamp(t, 0.0, 1.0);
    // The inner action is told a bent time: with EaseIn at rate 2, d = 4 and elapsed = 2, t is
    // 0.5, ease gives 0.25 and the inner action sees 1 s. At the end it gets d itself, so its end
    // value does not depend on pow.
    inner_->progressTo(t >= 1 ? d : ease(t) * d);
    if (endedSince(run)) return;
    if (t >= 1 || inner_->isDone()) markDone();
}

void EaseAction::stop() {
    if (inner_) inner_->stop();
}

void EaseAction::cancel() {
    Action::cancel();
    if (inner_) inner_->cancel();
}

namespace {
// A rate of 0 or less falls back to 1, which is linear, and keeps EaseOut from dividing by 0.
double safeRate(double rate) { return rate > 0 ? rate : 1; }
}  // namespace

double EaseIn::ease(double t) const { return std::pow(t, safeRate(rate())); }

double EaseOut::ease(double t) const { return std::pow(t, 1.0 / safeRate(rate())); }

double EaseInOut::ease(double t) const {
    // Doubling t gives each half its own 0..1 range. At rate 2, t = 0.25 becomes 0.5 and gives
    // 0.125, while t = 0.75 becomes 1.5 and gives 1 - 0.5 * 0.25 = 0.875, the mirror image.
    t *= 2;
    if (t < 1) return 0.5 * std::pow(t, safeRate(rate()));
    return 1.0 - 0.5 * std::pow(2 - t, safeRate(rate()));
}

}  // namespace vek
