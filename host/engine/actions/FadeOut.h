#pragma once
// Fades the node's opacity from its present value to 0.

#include "host/engine/actions/FadeTo.h"

namespace vek {

class FadeOut : public FadeTo {
public:
    static Ref<FadeOut> create(double duration) { return std::make_shared<FadeOut>(duration); }
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
};

}  // namespace vek
