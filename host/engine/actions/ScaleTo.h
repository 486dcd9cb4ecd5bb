/*
 * Declares a timed action towards fixed end scales: the length goes to IntervalAction, and the
 * start scales, both 1 at first, are stored beside the end scales for x and y.
 */
#pragma once
// Scales the node to given x and y scales.

#include "host/engine/actions/Action.h"
#include "host/engine/Geometry.h"

namespace vek {

class ScaleTo : public IntervalAction {
public:
    static Ref<ScaleTo> create(double duration, double scale);
    static Ref<ScaleTo> create(double duration, double scaleX, double scaleY);
    ScaleTo(double duration, double scaleX, double scaleY) : IntervalAction(duration), toX_(scaleX), toY_(scaleY) {}
protected:
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    double toX_, toY_;
    double fromX_ = 1, fromY_ = 1;
};

}  // namespace vek
