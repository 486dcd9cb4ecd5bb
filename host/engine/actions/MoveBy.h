#pragma once
// Moves the node's position by an offset from where it stands at the start.

#include "host/engine/actions/Action.h"
#include "host/engine/Geometry.h"

namespace vek {

class MoveBy : public IntervalAction {
public:
    static Ref<MoveBy> create(double duration, Point delta);
    MoveBy(double duration, Point delta) : IntervalAction(duration), delta_(delta) {}
protected:
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    Point delta_;
    Point from_;
};

}  // namespace vek
