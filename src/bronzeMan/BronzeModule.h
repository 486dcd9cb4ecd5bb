#pragma once
// The module "bronzeMan/BronzeMainLayer": registers the opener "BronzeMainLayer" (z-order,
// tag): a new trial screen after init, on the running scene. The return road of a trial fight
// (addUIType 14) and the daily tasks call it.

namespace vek {

void registerBronzeOpeners();
void registerBronzeModule();

}  // namespace vek
