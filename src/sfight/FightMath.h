#pragma once
// Number hygiene of the simulation: inputs are clamped to a sane range when they are read, so
// the formulas stay finite, and every value written as a whole number goes through toInt.

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/base/Value.h"

namespace vek::sfight {

// Largest magnitude a stat, time or position read from a reply or a table may have.
inline constexpr double kNumberLimit = 1e9;

inline double clampNumber(double v) {
    if (std::isnan(v)) return 0.0;
    return std::clamp(v, -kNumberLimit, kNumberLimit);
}

inline double readNumber(ValueRef v, double def = 0.0) { return clampNumber(v.asDouble(def)); }

// The whole number a record shows: the fraction dropped, out-of-range values clamped, NaN 0.
inline int toInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace vek::sfight
