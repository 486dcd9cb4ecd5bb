#pragma once
// A node that would draw its children only inside its stencil; nothing is drawn here, the
// stencil and settings are kept for those who read them.

#include "host/engine/Node.h"

namespace vek {

class ClippingNode : public Node {
public:
    static Ref<ClippingNode> create(const Ref<Node>& stencil = nullptr);
    const char* kind() const override { return "ClippingNode"; }

    const Ref<Node>& getStencil() const { return stencil_; }
    void setStencil(const Ref<Node>& stencil) { stencil_ = stencil; }
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    double getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(double threshold) { alphaThreshold_ = threshold; }

private:
    Ref<Node> stencil_;
    bool inverted_ = false;
    double alphaThreshold_ = 1;
};

}  // namespace vek
