#include "fight/BarMath.h"

#include <algorithm>
#include <cstdio>

namespace vek {

std::optional<double> barPercent(double value, double maximum, double share) {
    if (maximum == 0.0) return std::nullopt;
    return (maximum - (maximum - value) * share) * CORRECT_PERCENT / maximum;
}

double risenValue(double base, double speed, double seconds, double maximum) {
    return std::min(seconds * speed + base, maximum);
}

std::string barLabel(double value, double maximum) {
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(std::min(value, maximum)), static_cast<int>(maximum));
    return text;
}

}  // namespace vek
