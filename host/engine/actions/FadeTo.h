#pragma once
// Fades the node's opacity from its present value to a given one (0..255).

#include "host/engine/actions/Action.h"
#include "host/engine/Geometry.h"

namespace vek {

class FadeTo : public IntervalAction {
public:
    static Ref<FadeTo> create(double duration, int opacity);
    FadeTo(double duration, int opacity) : IntervalAction(duration), to_(opacity) {}
protected:
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    int to_;
    int from_ = 255;
};

}  // namespace vek
