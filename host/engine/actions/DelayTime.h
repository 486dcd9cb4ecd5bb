#pragma once
// Does nothing for a while; the spacer of sequences.

#include "host/engine/actions/Action.h"

namespace vek {

class DelayTime : public IntervalAction {
public:
    static Ref<DelayTime> create(double duration) { return std::make_shared<DelayTime>(duration); }
    explicit DelayTime(double duration) : IntervalAction(duration) {}

protected:
    void update(double) override {}
};

}  // namespace vek
