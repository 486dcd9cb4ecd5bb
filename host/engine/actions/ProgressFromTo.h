/*
 * Interpolates a percentage between two ends fixed at construction, so it needs no start value
 * from the node.
 */
#pragma once
// Runs a ProgressTimer's percentage between two given values.

#include "host/engine/actions/Action.h"
#include "host/engine/Geometry.h"

namespace vek {

class ProgressFromTo : public IntervalAction {
public:
    static Ref<ProgressFromTo> create(double duration, double from, double to);
    ProgressFromTo(double duration, double from, double to) : IntervalAction(duration), from_(from), to_(to) {}
protected:
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    // Not changed by a run, so running the action again starts from the same value.
    double from_;
    double to_;
};

}  // namespace vek
