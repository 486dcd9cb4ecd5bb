#pragma once
// Fades the node's opacity from its present value to 255.

#include "host/engine/actions/FadeTo.h"

namespace vek {

class FadeIn : public FadeTo {
public:
    static Ref<FadeIn> create(double duration) { return std::make_shared<FadeIn>(duration); }
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
};

}  // namespace vek
