#pragma once
// The synthesis module for the load list ("hc/HcWindow"). It registers the checked openers
// "HcWindow" (z-order, tag), which the hub's synthesis button calls (11, 500): it makes the
// window, runs initLayer and adds it to the running scene; and "SuipianHechengLayer" (holder
// node, lb, lx, manual), the fragment panel, added to the holder (the running scene when none
// is given) before its initLayer.

namespace vek {

void registerHcOpeners();
void registerHcModule();

}  // namespace vek
