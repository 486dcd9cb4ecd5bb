#pragma once
// Runs an action round after round until stopped. An inner action of no duration runs one
// round per step.

#include "host/engine/actions/Action.h"

namespace vek {

class RepeatForever : public Action {
public:
    static Ref<RepeatForever> create(const Ref<Action>& action);
    explicit RepeatForever(Ref<Action> action);

    double getDuration() const override { return kForeverDuration; }
    void startWithTarget(Node* target) override;
    void progressTo(double elapsed) override;
    void stop() override;
    void cancel() override;

private:
    Ref<Action> inner_;
    double roundStart_ = 0;
    double lastElapsed_ = -1;
    bool innerStarted_ = false;
};

}  // namespace vek
