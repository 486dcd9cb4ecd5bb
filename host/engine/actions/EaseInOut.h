#pragma once
// Starts and ends slowly: each half follows t^rate, mirrored in the second.

#include "host/engine/actions/EaseAction.h"

namespace vek {

class EaseInOut : public EaseAction {
public:
    static Ref<EaseInOut> create(const Ref<Action>& inner, double rate) { return std::make_shared<EaseInOut>(inner, rate); }
    EaseInOut(Ref<Action> inner, double rate) : EaseAction(std::move(inner), rate) {}

protected:
    double ease(double t) const override;
};

}  // namespace vek
