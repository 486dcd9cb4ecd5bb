#pragma once
// The events hub for the load list (module "celebrate/KaiFuMainLayer"). Its opener:
//   "KaiFuMainLayer"  (z-order, tag or kNoTag): a new hub, init(), added to the running scene;
//                     the main hub's events button and its once-per-login greeting call it
//                     with (11, 401).
// Event dialogs register their makers by event id (registerKaiFuDialog) from their own modules.

namespace vek {

void registerKaiFuOpeners();
void registerKaiFuModule();

}  // namespace vek
