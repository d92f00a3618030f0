/*
 * Reads the steady and system clocks and formats wall-clock times as local text.
 */
#include "platform/core/Clock.h"

#include <ctime>

namespace platform {

std::int64_t MonotonicClock::millis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

double MonotonicClock::seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t WallClock::millis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string WallClock::format(std::int64_t epochMillis, const char* pattern) {
    // The milliseconds are dropped: 1999 becomes second 1.
    const std::time_t seconds = static_cast<std::time_t>(epochMillis / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char buffer[256];
    // strftime answers 0 when the text and its terminator do not fit the buffer, which makes the
    // result an empty string.
    const std::size_t n = std::strftime(buffer, sizeof buffer, pattern, &local);
    return std::string(buffer, n);
}

} // namespace platform
