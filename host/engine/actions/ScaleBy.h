/*
 * Declares a timed action that keeps a separate factor for x and y: the length goes to
 * IntervalAction, and the start scales, both 1 at first, are stored apart from the factors.
 */
#pragma once
// Multiplies the node's x and y scales by factors.

#include "host/engine/actions/Action.h"
#include "host/engine/Geometry.h"

namespace vek {

class ScaleBy : public IntervalAction {
public:
    static Ref<ScaleBy> create(double duration, double factor);
    static Ref<ScaleBy> create(double duration, double factorX, double factorY);
    ScaleBy(double duration, double factorX, double factorY) : IntervalAction(duration), byX_(factorX), byY_(factorY) {}
protected:
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    double byX_, byY_;
    double fromX_ = 1, fromY_ = 1;
};

}  // namespace vek
