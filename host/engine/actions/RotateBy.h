#pragma once
// Rotates the node by an angle from its present rotation.

#include "host/engine/actions/Action.h"
#include "host/engine/Geometry.h"

namespace vek {

class RotateBy : public IntervalAction {
public:
    static Ref<RotateBy> create(double duration, double degrees);
    RotateBy(double duration, double degrees) : IntervalAction(duration), by_(degrees) {}
protected:
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    double by_;
    double from_ = 0;
};

}  // namespace vek
