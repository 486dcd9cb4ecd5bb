#pragma once
// Rotates the node to an angle along the shorter way; ends exactly at the angle.

#include "host/engine/actions/Action.h"
#include "host/engine/Geometry.h"

namespace vek {

class RotateTo : public IntervalAction {
public:
    static Ref<RotateTo> create(double duration, double degrees);
    RotateTo(double duration, double degrees) : IntervalAction(duration), to_(degrees) {}
protected:
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    double to_;
    double from_ = 0;
    double diff_ = 0;
};

}  // namespace vek
