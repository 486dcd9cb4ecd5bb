/*
 * Splits a four-channel colour over the node's state, with red, green and blue as its colour and
 * alpha as its opacity, and joins the two again for the dump.
 */
#include "host/engine/LayerColor.h"

#include "host/engine/Director.h"

namespace vek {

Ref<LayerColor> LayerColor::create(Color4B color) { return create(color, 0, 0); }

Ref<LayerColor> LayerColor::create(Color4B color, double width, double height) {
    auto layer = std::make_shared<LayerColor>();
    layer->setColor({color.r, color.g, color.b});
    layer->setOpacity(color.a);
    // One positive side is enough to replace the constructed size: (100, 0) gives a layer 100 wide
    // and 0 high.
    if (width > 0 || height > 0) layer->setContentSize({width, height});
    return layer;
}

void LayerColor::describeFields(std::string& out) const {
    const Color3B c = getColor();
    out += " color=(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(getOpacity()) + ")";
}

}  // namespace vek
