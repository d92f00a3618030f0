/*
 * Runs a xoshiro256** generator over four words of state. Each draw goes through nextLong, so the
 * number and order of calls decide what later calls give.
 */
#include "platform/core/Random.h"

namespace platform {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

} // namespace

void Random::setSeed(std::uint64_t seed) {
    // splitmix64 moves `seed` on at each call, so the four words differ and the state is never all
    // zero, from which the generator could not leave.
    for (auto& s : s_) s = splitmix64(seed);
}

std::uint64_t Random::nextLong() {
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

int Random::nextInt(int n) {
    if (n <= 0) throw std::invalid_argument("Random::nextInt needs a positive bound");
    // Lemire's multiply-and-reject: unbiased without a division in the common case.
    const std::uint64_t bound = static_cast<std::uint64_t>(n);
    std::uint64_t x = nextLong() >> 32;
    std::uint64_t m = x * bound;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < bound) {
        // This is 2^32 mod n. For n = 6 it is 4, so a `low` of 0 to 3 is drawn again; for a power
        // of two it is 0 and nothing is redrawn.
        const std::uint32_t threshold = static_cast<std::uint32_t>(-static_cast<std::uint32_t>(bound) % bound);
        while (low < threshold) {
            x = nextLong() >> 32;
            m = x * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(m >> 32);
}

// The top 24 bits fit a float exactly, so the largest result is 1 - 2^-24 and nothing rounds up to
// 1.
float Random::nextFloat() { return static_cast<float>(nextLong() >> 40) * 0x1.0p-24f; }

double Random::nextDouble() { return static_cast<double>(nextLong() >> 11) * 0x1.0p-53; }

} // namespace platform
