#pragma once
// Counts a player earns (coins, score, plays, chains) grow for as long as the profile lives, and a
// profile may hold the largest value its field reads. A sum past the end of the type stops there
// instead of wrapping to a negative count.

#include <concepts>
#include <limits>

namespace platform {

// a + b, held to the range of T.
template <std::integral T> constexpr T addSaturated(T a, T b) {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

} // namespace platform
