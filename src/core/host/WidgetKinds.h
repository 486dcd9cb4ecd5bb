#pragma once
// The layout kinds of the host widgets that layout files declare: "InputLabel",
// "CallBackTextField", "StrokeLabel" and "CCScrollMenuEx" (docs/layouts.md). Registered once per process, at
// start-up and again harmlessly by the screen bases before they load a layout.

namespace vek {

void registerWidgetKinds();

}  // namespace vek
