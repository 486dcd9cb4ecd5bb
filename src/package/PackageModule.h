#pragma once
// The items module for the load list ("package/PackageAttribute"). It registers the checked
// opener "PackageAttribute" (z-order, tag, attribute tab first), which the hub's character
// button (11, 400, false) and role portrait (11, 400, true) call: it makes the window, runs its
// init, shows the attribute tab first when asked and adds the window to the running scene; and
// "FindLayer" (parent node, root-window tag, goods, bag count, false), the where-to-obtain
// dialog, added under the parent before its initLayer.

namespace vek {

void registerPackageOpeners();
void registerPackageModule();

}  // namespace vek
