/*
 * Turns Unix seconds into UTC text and back, using one field order both ways so that times
 * round-trip.
 */
#include "peers/common/TimeText.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace vek {

long long unixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string utcTimeText(long long unixSeconds) {
    const std::time_t seconds = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

std::optional<long long> utcSecondsOf(const std::string& text) {
    std::tm tm{};
    char tail = 0;
    // The trailing %c catches leftovers: a seventh match, like fewer than six, rejects the text.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                    &tm.tm_min, &tm.tm_sec, &tail) != 6) {
        return std::nullopt;
    }
    // struct tm counts years from 1900 and months from 0: 2024-03 becomes 124 and 2.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    return static_cast<long long>(timegm(&tm));
}

}  // namespace vek
