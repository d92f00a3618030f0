#pragma once
// Seedable random sources. The algorithm is our own (xoshiro256**, seeded through splitmix64)
// so that a seed gives the same game on every compiler and standard library.

#include <cassert>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <utility>

namespace platform {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x7e55a41a) { setSeed(seed); }

    void setSeed(std::uint64_t seed);

    std::uint64_t nextLong();
    // Uniform in 0..n-1; n must be positive.
    int nextInt(int n);
    // Uniform in lo..hi inclusive.
    int nextInt(int lo, int hi) { return lo + nextInt(hi - lo + 1); }
    // Uniform in [0, 1).
    float nextFloat();
    double nextDouble();
    bool nextBoolean() { return (nextLong() >> 63) != 0; }

    template <class T> void shuffle(std::span<T> items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::size_t j = static_cast<std::size_t>(nextInt(static_cast<int>(i)));
            std::swap(items[i - 1], items[j]);
        }
    }
    template <class C> void shuffle(C& container) { shuffle(std::span{container}); }

private:
    std::uint64_t s_[4]{};
};

// The two sources of a run: every rule draw takes from `game`, animations and particles from
// `display`, so that seeding the game's source replays a game whatever the screen did.
struct RandomSources {
    Random game;
    Random display;
};

} // namespace platform
