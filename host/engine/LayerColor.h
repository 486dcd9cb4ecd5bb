#pragma once
// A layer filled with one colour (colour and opacity are the node's).

#include "host/engine/Layer.h"

namespace vek {

class LayerColor : public Layer {
public:
    static Ref<LayerColor> create(Color4B color);
    // Window-sized when width and height are 0.
    static Ref<LayerColor> create(Color4B color, double width, double height);
    const char* kind() const override { return "LayerColor"; }

protected:
    void describeFields(std::string& out) const override;
};

}  // namespace vek
