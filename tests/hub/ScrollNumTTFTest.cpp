/*
 * Runs a number label from one long long value to another and reads its text at the start, at half
 * time and past the end. The pairs include ranges wider than the type itself, and each pair gets
 * its own engine kit, so no earlier roll affects it.
 */
#include "hub/host/ScrollNumTTF.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "testkit/EngineKit.h"

namespace vek {
namespace {

TEST(ScrollNumTTF, TheRollStaysBetweenItsEndsWhateverTheirSize) {
    using L = std::numeric_limits<long long>;
    using I = std::numeric_limits<int>;
    // From L::min() to L::max() is 2^64 - 1 steps, so a plain to - from would overflow a long
    // long.
    const struct {
        long long from, to;
    } cases[] = {
        {0, 100}, {100, 0}, {-7, 7}, {L::min(), L::max()}, {L::max(), L::min()}, {I::max() - 9999LL, L::min()},
        {L::max() - 1, L::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        testkit::EngineKit kit;
        auto label = hubhost::ScrollNumTTF::create("0", "fonts/label.ttf", 20, 1, Color3B{0, 0, 0});
        kit.scene()->addChild(label);
        label->setFromTo(1, c.from, c.to, 0);
        EXPECT_EQ(label->getString(), std::to_string(c.from));
        kit.step(0.5);
        // Half way after half the time, to within rounding.
        const long long half = std::stoll(label->getString());
        // Each end is halved before adding, which keeps the sum in range: L::min() and L::max()
        // meet near -0.5.
        const long double middle = static_cast<long double>(c.from) / 2 + static_cast<long double>(c.to) / 2;
        EXPECT_LE(std::fabs(static_cast<long double>(half) - middle), 1.0L) << half;
        EXPECT_GE(half, std::min(c.from, c.to));
        EXPECT_LE(half, std::max(c.from, c.to));
        // Together 0.5 and 0.6 pass the one-second roll, so the exact target must be showing.
        kit.step(0.6);
        EXPECT_EQ(label->getString(), std::to_string(c.to));
    }
}

}  // namespace
}  // namespace vek
