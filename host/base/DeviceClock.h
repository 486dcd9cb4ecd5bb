#pragma once
// The device's calendar time, the one outside clock the logic may read (opening times of
// servers are compared with it), and its local wall-clock hour. A runtime singleton, so a
// test sets the time and the local offset it needs.

#include <chrono>
#include <ctime>
#include <functional>
#include <optional>

#include "host/base/Runtime.h"

namespace vek {

class DeviceClock {
public:
    using Source = std::function<long long()>;

    // Seconds since 1970.
    long long unixSeconds() const {
        if (source_) return source_();
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    void setSource(Source source) { source_ = std::move(source); }
    void setFixed(long long seconds) {
        source_ = [seconds] { return seconds; };
    }

    // Seconds the local wall clock stands ahead of UTC: the one set, else the system's zone
    // at the current time.
    long long utcOffset() const {
        if (offset_) return *offset_;
        const std::time_t now = static_cast<std::time_t>(unixSeconds());
        std::tm local{};
        if (!localtime_r(&now, &local)) return 0;
        return local.tm_gmtoff;
    }
    void setUtcOffset(long long seconds) { offset_ = seconds; }
    // The local hour of the day, 0 to 23.
    int localHour() const {
        constexpr long long kDay = 24 * 3600;
        long long seconds = (unixSeconds() % kDay + utcOffset() % kDay) % kDay;
        if (seconds < 0) seconds += kDay;
        return static_cast<int>(seconds / 3600);
    }

private:
    Source source_;
    std::optional<long long> offset_;
};

inline long long deviceUnixTime() { return rt().get<DeviceClock>().unixSeconds(); }
inline int deviceLocalHour() { return rt().get<DeviceClock>().localHour(); }

}  // namespace vek
