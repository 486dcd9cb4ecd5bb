#pragma once
// The ranking dialog's module ("toplist/TopListLayer"): the opener "TopListLayer" (z-order,
// tag) that the daily helper calls; it adds a new dialog to the running scene after its init.

namespace vek {

inline constexpr const char* kTopListOpener = "TopListLayer";

void registerTopListOpeners();
void registerTopListModule();

}  // namespace vek
