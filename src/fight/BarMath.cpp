#include "fight/BarMath.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace vek {

std::optional<double> barPercent(double value, double maximum, double share) {
    if (maximum == 0.0) return std::nullopt;
    return (maximum - (maximum - value) * share) * CORRECT_PERCENT / maximum;
}

double risenValue(double base, double speed, double seconds, double maximum) {
    return std::min(seconds * speed + base, maximum);
}

namespace {
// A whole number for a label; values out of range (from an untrusted record) stop at its ends.
int labelInt(double value) {
    if (!(value == value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
}  // namespace

std::string barLabel(double value, double maximum) {
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d", labelInt(std::min(value, maximum)), labelInt(maximum));
    return text;
}

}  // namespace vek
