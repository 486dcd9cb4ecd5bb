#pragma once
// Arithmetic of the fight bars: shown percentage, automatic rise and the value label.

#include <optional>
#include <string>

namespace vek {

// A full bar is drawn at this percentage.
inline constexpr double CORRECT_PERCENT = 99.99;

// Percentage shown for value v: (max − (max − v) × share) × 99.99 / max; nothing for max 0.
std::optional<double> barPercent(double value, double maximum, double share);

// The value of a rising bar: seconds × speed + base, capped at the maximum.
double risenValue(double base, double speed, double seconds, double maximum);

// The value label "%d/%d" of (the smaller of value and maximum, maximum).
std::string barLabel(double value, double maximum);

}  // namespace vek
