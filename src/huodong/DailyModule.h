#pragma once

namespace vek {

// The "DailyActivity" opener (z-order, tag).
void registerDailyOpeners();
void registerDailyModule();

}  // namespace vek
