#pragma once
// The device's calendar time, the one outside clock the logic may read (opening times of
// servers are compared with it). A runtime singleton, so a test sets the time it needs.

#include <chrono>
#include <functional>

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

private:
    Source source_;
};

inline long long deviceUnixTime() { return rt().get<DeviceClock>().unixSeconds(); }

}  // namespace vek
