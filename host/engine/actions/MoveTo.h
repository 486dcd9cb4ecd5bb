#pragma once
// Moves the node's position to a point.

#include "host/engine/actions/Action.h"
#include "host/engine/Geometry.h"

namespace vek {

class MoveTo : public IntervalAction {
public:
    static Ref<MoveTo> create(double duration, Point to);
    MoveTo(double duration, Point to) : IntervalAction(duration), to_(to) {}
protected:
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    Point to_;
    Point from_;
};

}  // namespace vek
