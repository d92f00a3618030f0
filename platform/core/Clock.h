#pragma once
// Clocks: a monotonic one for play time (never jumps with the wall clock) and the wall clock
// for dates shown to the player.

#include <chrono>
#include <cstdint>
#include <string>

namespace platform {

class MonotonicClock {
public:
    // Milliseconds since an arbitrary start; only differences mean anything.
    static std::int64_t millis();
    static double seconds();
};

class WallClock {
public:
    // Milliseconds since the Unix epoch.
    static std::int64_t millis();
    // Local time in strftime form, e.g. format(ms, "%Y-%m-%d %H:%M").
    static std::string format(std::int64_t epochMillis, const char* pattern);
};

} // namespace platform
