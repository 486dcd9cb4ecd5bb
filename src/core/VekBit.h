#pragma once
// Bit operations on whole numbers 0 to 2^32 - 1 in their 32-digit form, most significant digit
// first. A negative operand counts as 0, one above 2^32 - 1 as 2^32 - 1.

#include <array>
#include <cstdint>

namespace vek::bit {

using Digits = std::array<int, 32>;

// The place values 2^31, 2^30 ... 2^0.
extern const std::array<std::int64_t, 32> data32;

Digits d2b(std::int64_t a);
std::int64_t b2d(const Digits& digits);

std::int64_t _and(std::int64_t a, std::int64_t b);
std::int64_t _or(std::int64_t a, std::int64_t b);
std::int64_t _xor(std::int64_t a, std::int64_t b);
std::int64_t _not(std::int64_t a);
// Shifts by 1 to 31 places; by 0 the operand itself; by 32 or more, or a negative count, 0.
std::int64_t _lshift(std::int64_t a, int n);
std::int64_t _rshift(std::int64_t a, int n);

}  // namespace vek::bit
