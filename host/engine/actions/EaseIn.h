/*
 * Supplies a power curve to EaseAction, which does the driving.
 */
#pragma once
// Starts slowly: t^rate.

#include "host/engine/actions/EaseAction.h"

namespace vek {

class EaseIn : public EaseAction {
public:
    static Ref<EaseIn> create(const Ref<Action>& inner, double rate) { return std::make_shared<EaseIn>(inner, rate); }
    EaseIn(Ref<Action> inner, double rate) : EaseAction(std::move(inner), rate) {}

protected:
    // At rate 2, half the time gives a quarter of the progress.
    double ease(double t) const override;
};

}  // namespace vek
