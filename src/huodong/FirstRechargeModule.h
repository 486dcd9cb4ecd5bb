#pragma once

namespace vek {

// The "FirstRechargeWin" opener (z-order, tag).
void registerFirstRechargeOpeners();
void registerFirstRechargeModule();

}  // namespace vek
