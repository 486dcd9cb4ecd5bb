#pragma once
// Moves the node by an offset in `jumps` hops of `height` above the straight line: each hop is
// a parabola, so the node is back on the line at the end of every hop.

#include "host/engine/actions/Action.h"
#include "host/engine/Geometry.h"

namespace vek {

class JumpBy : public IntervalAction {
public:
    static Ref<JumpBy> create(double duration, Point delta, double height, int jumps);
    JumpBy(double duration, Point delta, double height, int jumps)
        : IntervalAction(duration), delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
    double getHeight() const { return height_; }
    int getJumps() const { return jumps_; }

protected:
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    Point delta_;
    double height_;
    int jumps_;
    Point from_;
};

}  // namespace vek
