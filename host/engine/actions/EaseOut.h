/*
 * Supplies a root curve to EaseAction, which does the driving.
 */
#pragma once
// Ends slowly: t^(1/rate).

#include "host/engine/actions/EaseAction.h"

namespace vek {

class EaseOut : public EaseAction {
public:
    static Ref<EaseOut> create(const Ref<Action>& inner, double rate) { return std::make_shared<EaseOut>(inner, rate); }
    EaseOut(Ref<Action> inner, double rate) : EaseAction(std::move(inner), rate) {}

protected:
    // At rate 2, a quarter of the time gives half the progress.
    double ease(double t) const override;
};

}  // namespace vek
