#pragma once
// The module "wudou/WudouLayer": registers the opener "WudouLayer" (z-order, tag): a new
// contest screen after init, on the running scene. The hub's contest button (11), the return
// road of a contest fight (addUIType 16, at 15) and the daily tasks call it.

namespace vek {

void registerWudouOpeners();
void registerWudouModule();

}  // namespace vek
