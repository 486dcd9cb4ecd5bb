#pragma once
// The host's colour effects on nodes: the grey look of a picture or a button, and a hue shift.
// Nothing is drawn; each node's look is kept (for the node's lifetime) where tests and tools
// read it with lookOf.

#include "host/engine/Node.h"

namespace vek {

struct ColorLook {
    bool gray = false;              // the node itself is drawn grey
    bool grayWhenDisabled = false;  // a button's disabled state looks grey
    bool grayWhenNormal = false;    // a button's normal state looks grey
    double hue = 0;                 // degrees
    bool operator==(const ColorLook&) const = default;
};

class CColorUtil {
public:
    // Greys a picture.
    static void addGray(const Ref<Node>& node);
    // Gives a button the grey look for its disabled state, or for its normal state.
    static void addBtnGray(const Ref<Node>& button);
    static void addBtnGrayNormal(const Ref<Node>& button);
    // Shifts the hue by `degrees`.
    static void addHue(const Ref<Node>& node, double degrees);
    // Back to the node's own colours.
    static void removeAllColor(const Ref<Node>& node);

    static ColorLook lookOf(const Ref<Node>& node);
    static bool isGray(const Ref<Node>& node) { return lookOf(node).gray; }
};

}  // namespace vek
