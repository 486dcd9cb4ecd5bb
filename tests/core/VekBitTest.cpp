/*
 * Checks bit operations on numbers from 0 to 2^32 - 1 held in 64-bit integers, and their
 * conversion to an array of 32 digits and back.
 */
#include "core/VekBit.h"

#include <gtest/gtest.h>

namespace vek {
namespace {

// The largest value of the 32-digit range, with every digit 1.
constexpr std::int64_t kAll = 0xFFFFFFFFLL;

struct BitCase {
    const char* name;
    std::int64_t got;
    std::int64_t want;
};

TEST(VekBit, OperationsOnTheThirtyTwoDigitForm) {
    // Shifting kAll left by 4 drops four digits at the top and brings in four zeros, which take 8
    // + 4 + 2 + 1 = 15 off the value.
    const BitCase cases[] = {
        {"lshift 1 by 0", bit::_lshift(1, 0), 1},
        {"lshift 1 by 3", bit::_lshift(1, 3), 8},
        {"lshift 1 by 31", bit::_lshift(1, 31), std::int64_t{1} << 31},
        {"lshift 1 by 32", bit::_lshift(1, 32), 0},
        {"lshift by a negative count", bit::_lshift(1, -1), 0},
        {"lshift loses digits past the top", bit::_lshift(kAll, 4), kAll - 15},
        {"rshift all by 31", bit::_rshift(kAll, 31), 1},
        {"rshift 5 by 0", bit::_rshift(5, 0), 5},
        {"rshift 5 by 1", bit::_rshift(5, 1), 2},
        {"rshift by 32", bit::_rshift(kAll, 32), 0},
        {"and 5 4", bit::_and(5, 4), 4},
        {"and 5 2", bit::_and(5, 2), 0},
        {"or 5 2", bit::_or(5, 2), 7},
        {"xor 5 1", bit::_xor(5, 1), 4},
        {"not 0", bit::_not(0), kAll},
        {"not all", bit::_not(kAll), 0},
        {"negative operand counts as 0", bit::_or(-7, 2), 2},
        {"operand above the range counts as the top", bit::_and(kAll + 10, 6), 6},
    };
    for (const BitCase& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(VekBit, DigitsRoundTrip) {
    // Index 0 is the highest digit, so 5 = 4 + 1 sets the indexes 29 and 31.
    const bit::Digits five = bit::d2b(5);
    for (size_t i = 0; i < 29; ++i) EXPECT_EQ(five[i], 0) << i;
    EXPECT_EQ(five[29], 1);
    EXPECT_EQ(five[30], 0);
    EXPECT_EQ(five[31], 1);
    EXPECT_EQ(bit::data32[0], std::int64_t{1} << 31);
    EXPECT_EQ(bit::data32[31], 1);
    // Includes both ends of the range and 2^31, which a signed 32-bit integer could not hold.
    const std::int64_t operands[] = {0, 1, 12345, std::int64_t{1} << 31, kAll - 1, kAll};
    for (std::int64_t a : operands) {
        EXPECT_EQ(bit::b2d(bit::d2b(a)), a) << a;
    }
}

}  // namespace
}  // namespace vek
