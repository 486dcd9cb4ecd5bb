#pragma once
// The faction window's module ("faction/FactionMainLayer"): the opener "FactionMainLayer"
// (z-order, tag) that the hub's faction button and the return roads after faction fights call.

namespace vek {

void registerFactionOpeners();
void registerFactionModule();

}  // namespace vek
