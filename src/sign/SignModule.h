#pragma once

namespace vek {

// The "SignLayer" opener (z-order, tag).
void registerSignOpeners();
void registerSignModule();

}  // namespace vek
