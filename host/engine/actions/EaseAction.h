#pragma once
// Base of the easings: runs a finite inner action on a reshaped time line (same start and
// end, so end values and the total duration stay exact).

#include "host/engine/actions/Action.h"

namespace vek {

class EaseAction : public Action {
public:
    double getDuration() const override;
    void startWithTarget(Node* target) override;
    void progressTo(double elapsed) override;
    void stop() override;
    void cancel() override;

protected:
    EaseAction(Ref<Action> inner, double rate) : inner_(std::move(inner)), rate_(rate) {}
    // Maps progress t in [0, 1] onto [0, 1], with ease(0) = 0 and ease(1) = 1.
    virtual double ease(double t) const = 0;
    double rate() const { return rate_; }

private:
    Ref<Action> inner_;
    double rate_;
};

}  // namespace vek
