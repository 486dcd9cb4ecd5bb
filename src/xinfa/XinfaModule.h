#pragma once
// The inner-method screen for the load list (module "xinfa/XinfaMainLayer"). Its opener:
//   "XinfaMainLayer" (z-order, tag or kNoTag, [defeat mode]): a new screen after init, added to
//                    the running scene; the hub (11, 700) and the return after a lost fight
//                    (15, 700, true) call it

namespace vek {

void registerXinfaOpeners();
void registerXinfaModule();

}  // namespace vek
