/*
 * Checks that DeviceClock::localHour() gives the hour of a fixed time shifted by a UTC offset,
 * with the system's zone used when no offset was set.
 */
#include "host/base/DeviceClock.h"

#include <gtest/gtest.h>

namespace vek {
namespace {

TEST(DeviceClock, TheLocalHourIsTheTimeShiftedByTheOffset) {
    // 2026-12-26 00:00:00 UTC.
    constexpr long long kMidnight = 1798243200;
    // Sums below zero need a floored remainder: -3600 % 86400 is -3600 in C++, and adding a day
    // gives 82800, which is hour 23.
    const struct {
        long long at, offset;
        int hour;
    } cases[] = {
        {kMidnight + 8 * 3600 + 3599, 0, 8},
        {kMidnight + 9 * 3600, 0, 9},
        {kMidnight, 8 * 3600, 8},               // ahead of UTC
        {kMidnight + 3600, -5 * 3600, 20},      // behind UTC, the day before
        {0, -3600, 23},
        {-1, 0, 23},                            // before 1970
    };
    for (const auto& c : cases) {
        DeviceClock clock;
        clock.setFixed(c.at);
        clock.setUtcOffset(c.offset);
        EXPECT_EQ(clock.localHour(), c.hour) << c.at << " " << c.offset;
    }
}

TEST(DeviceClock, WithoutAnOffsetTheSystemZoneGivesAnHourOfTheDay) {
    DeviceClock clock;
    clock.setFixed(1798243200);
    const int hour = clock.localHour();
    EXPECT_GE(hour, 0);
    EXPECT_LT(hour, 24);
    // The sum is positive here, so a plain % is enough.
    EXPECT_EQ((1798243200 + clock.utcOffset()) % 86400 / 3600, hour);
}

}  // namespace
}  // namespace vek
