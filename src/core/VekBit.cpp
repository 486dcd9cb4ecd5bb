/*
 * Does bit operations by arithmetic on arrays of 32 digits. Operands are clamped and split by d2b,
 * combined or moved digit by digit, and summed again by b2d; _not and shifts by 0 need only the
 * clamp. Both conversions read the shared table data32.
 */
#include "core/VekBit.h"

#include <cstddef>

namespace vek::bit {

namespace {
constexpr std::int64_t kMax = 0xFFFFFFFFLL;

std::array<std::int64_t, 32> placeValues() {
    std::array<std::int64_t, 32> values{};
    // The one must be 64 bits wide, since 2^31 does not fit a 32-bit int.
    for (int i = 0; i < 32; ++i) values[static_cast<std::size_t>(i)] = std::int64_t{1} << (31 - i);
    return values;
}

std::int64_t clamp(std::int64_t a) { return a < 0 ? 0 : (a > kMax ? kMax : a); }

template <class Op>
std::int64_t digitwise(std::int64_t a, std::int64_t b, Op op) {
    const Digits da = d2b(a);
    const Digits db = d2b(b);
    Digits out{};
    for (std::size_t i = 0; i < 32; ++i) out[i] = op(da[i], db[i]) ? 1 : 0;
    return b2d(out);
}
}  // namespace

// Filled by a function call at start-up, so static initialisers of other files must not rely on
// the conversions.
const std::array<std::int64_t, 32> data32 = placeValues();

Digits d2b(std::int64_t a) {
    std::int64_t left = clamp(a);
    Digits digits{};
    for (std::size_t i = 0; i < 32; ++i) {
        // Takes the largest place value that still fits: 5 sets index 29 (4), leaves 1, then sets
        // index 31.
        if (data32[i] <= left) {
            digits[i] = 1;
            left -= data32[i];
        }
    }
    return digits;
}

std::int64_t b2d(const Digits& digits) {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < 32; ++i) {
        if (digits[i] == 1) sum += data32[i];
    }
    return sum;
}

std::int64_t _and(std::int64_t a, std::int64_t b) {
    return digitwise(a, b, [](int x, int y) { return x == 1 && y == 1; });
}
std::int64_t _or(std::int64_t a, std::int64_t b) {
    return digitwise(a, b, [](int x, int y) { return x == 1 || y == 1; });
}
std::int64_t _xor(std::int64_t a, std::int64_t b) {
    return digitwise(a, b, [](int x, int y) { return x != y; });
}
// Subtracting from 32 ones flips each digit without a borrow: 5 gives 4294967290.
std::int64_t _not(std::int64_t a) { return kMax - clamp(a); }

std::int64_t _lshift(std::int64_t a, int n) {
    if (n == 0) return clamp(a);
    if (n < 0 || n >= 32) return 0;
    const Digits in = d2b(a);
    Digits out{};
    // Index 0 is the highest digit, so a left shift reads from higher indices; digits pushed off
    // the top are lost.
    for (std::size_t i = 0; i + static_cast<std::size_t>(n) < 32; ++i) out[i] = in[i + static_cast<std::size_t>(n)];
    return b2d(out);
}

std::int64_t _rshift(std::int64_t a, int n) {
    if (n == 0) return clamp(a);
    if (n < 0 || n >= 32) return 0;
    const Digits in = d2b(a);
    Digits out{};
    for (std::size_t i = static_cast<std::size_t>(n); i < 32; ++i) out[i] = in[i - static_cast<std::size_t>(n)];
    return b2d(out);
}

}  // namespace vek::bit
