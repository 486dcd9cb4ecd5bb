/*
 * Expands one seed into four state words and turns the generator's output into bounded draws.
 * Equal seeds and equal call orders give equal results.
 */
#include "sfight/FightRandom.h"

namespace vek::sfight {

namespace {
// Advances x through the reference, so successive calls give different words.
std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

SeededRandom::SeededRandom(std::uint64_t seed) {
    for (std::uint64_t& word : s_) word = splitmix64(seed);
}

std::uint64_t SeededRandom::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int SeededRandom::getRandom(int n) {
    // Returns without advancing the state, so an empty range does not shift later draws.
    if (n < 1) return 0;
    // Multiply-shift maps the top 32 bits onto [0, n) without a division.
    const std::uint64_t top = next() >> 32;
    // With n = 10, a top half of 0x80000000 gives 5 and the largest gives 9.
    return static_cast<int>((top * static_cast<std::uint64_t>(n)) >> 32);
}

}  // namespace vek::sfight
