#pragma once
// The mining board's module for the load list: registers the opener "MineLayer" (z-order,
// tag), which makes the board, calls initLayer() and adds it to the running scene at the
// z-order given (11 from the daily helper) without a tag.

namespace vek {

void registerMiningModule();

}  // namespace vek
