#pragma once
// Tints the node's colour from its present value to a given one.

#include "host/engine/actions/Action.h"
#include "host/engine/Geometry.h"

namespace vek {

class TintTo : public IntervalAction {
public:
    static Ref<TintTo> create(double duration, Color3B color);
    static Ref<TintTo> create(double duration, int r, int g, int b);
    TintTo(double duration, Color3B color) : IntervalAction(duration), to_(color) {}
protected:
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    Color3B to_;
    Color3B from_;
};

}  // namespace vek
