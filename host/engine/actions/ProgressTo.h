#pragma once
// Runs a ProgressTimer's percentage from its present value to a given one.

#include "host/engine/actions/Action.h"
#include "host/engine/Geometry.h"

namespace vek {

class ProgressTo : public IntervalAction {
public:
    static Ref<ProgressTo> create(double duration, double percentage);
    ProgressTo(double duration, double percentage) : IntervalAction(duration), to_(percentage) {}
protected:
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    double to_;
    double from_ = 0;
};

}  // namespace vek
