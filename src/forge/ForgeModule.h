#pragma once
// The forge module for the load list ("forge/QhWindow"). It registers the checked opener
// "QhWindow" (z-order, tag, then optionally the hint and the defeat flag), which the hub's
// equipment button (11, 300, hint), the defeat advice's return road (15, 300, 1, true) and
// the daily helper's forge row (11, 300) call: it makes the window, runs its init with the
// hint, sets defeat mode when asked and adds the window to the running scene. It also registers
// the window's tier-advance tab (JinJieLayer).

namespace vek {

void registerForgeOpeners();
void registerForgeModule();

}  // namespace vek
