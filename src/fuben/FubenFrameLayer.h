#pragma once
// The frame laid over the elite panel; it has no behaviour of its own.

#include "core/base/CCBIUIBase.h"

namespace vek {

class FubenFrameLayer : public CCBIUIBase {
public:
    static constexpr const char* kLayout = "fuben/c_fuben_info3.ccbi";

    static Ref<FubenFrameLayer> create();
    const char* kind() const override { return "FubenFrameLayer"; }
    void initLayer();
};

}  // namespace vek
