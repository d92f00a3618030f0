#pragma once
// How much a game-playing test (a *_playtest.cpp) plays. The debug and sanitizer trees run a small
// sample among the unit tests; the play tree (optimised, assertions kept) runs the full count once
// in CI; scripts/soak runs the play tree with TESSARIA_SOAK_SCALE set, multiplying the full count,
// outside CI.
//
//   const int steps = playtests::count(2'000, 200'000);

#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace playtests {

// The factor scripts/soak asks for: 1 when TESSARIA_SOAK_SCALE is unset.
inline int soakScale() {
    const char* text = std::getenv("TESSARIA_SOAK_SCALE");
    if (!text || !*text) return 1;
    const std::string_view value(text);
    int scale = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), scale);
    if (error != std::errc() || end != value.data() + value.size() || scale < 1 || scale > 1'000'000)
        throw std::invalid_argument("TESSARIA_SOAK_SCALE must be a whole number from 1 to 1000000, not '" +
                                    std::string(value) + "'");
    return scale;
}

inline bool fullCounts() {
#ifdef TESSARIA_PLAY_TREE
    return true;
#else
    return false;
#endif
}

// `sample` in the debug and sanitizer trees, `full` times the soak scale in the play tree.
inline long long count(long long sample, long long full) { return fullCounts() ? full * soakScale() : sample; }

} // namespace playtests
