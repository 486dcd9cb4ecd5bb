/*
 * Teaches the layout reader to build four host widgets. Each kind name is paired with a function
 * that makes the widget, fills it from the layout's value and returns it as a Node. The two edit
 * boxes share one member reader; the label and the menu use their own. A static initialiser at the
 * end runs the registration, and later calls to registerWidgetKinds() change nothing.
 */
#include "core/host/WidgetKinds.h"

#include <algorithm>

#include "core/host/CCScrollMenuEx.h"
#include "core/host/InputLabel.h"
#include "core/host/StrokeLabel.h"
#include "host/layout/LayoutReader.h"

namespace vek {

namespace {

// Anything but an array of three or more elements gives black; elements past the third are
// ignored.
Color3B strokeColour(ValueRef v) {
    if (!v.isArray() || v.size() < 3) return Color3B{0, 0, 0};
    // Clamping comes before the cast, which would otherwise wrap: 300 becomes 255 instead of 44,
    // and -5 becomes 0.
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(std::clamp(v[i].asInt(0), 0, 255)); };
    return Color3B{byte(0), byte(1), byte(2)};
}

}  // namespace

void registerWidgetKinds() {
    // A function-local static runs its initialiser once, so repeated calls do not register the
    // kinds again.
    static const bool registered = [] {
        registerLayoutKind("InputLabel", {[](ValueRef d) -> Ref<Node> {
                                              auto input = std::make_shared<InputLabel>();
                                              readEditBoxMembers(*input, d);
                                              return input;
                                          }});
        registerLayoutKind("CallBackTextField", {[](ValueRef d) -> Ref<Node> {
                                                     auto field = std::make_shared<CallBackTextField>();
                                                     readEditBoxMembers(*field, d);
                                                     return field;
                                                 }});
        registerLayoutKind("StrokeLabel", {[](ValueRef d) -> Ref<Node> {
                                               auto label = std::make_shared<StrokeLabel>();
                                               readLabelMembers(*label, d);
                                               // A layout that names no stroke width gets 1.
                                               label->setStrokeWidth(d["strokeWidth"].asDouble(1));
                                               label->setStrokeColor(strokeColour(d["strokeColor"]));
                                               return label;
                                           },
                                           true});
        registerLayoutKind("CCScrollMenuEx", {[](ValueRef d) -> Ref<Node> {
                                                  auto menu = std::make_shared<CCScrollMenuEx>();
                                                  readMenuMembers(*menu, d);
                                                  return menu;
                                              }});
        return true;
    }();
    (void)registered;
}

namespace {
// Kinds are there before the first layout is read, whoever reads it.
const bool kRegisteredAtStart = (registerWidgetKinds(), true);
}  // namespace

}  // namespace vek
