/*
 * Measures a level's play time as the distance from one stored start to the clock's present value,
 * and turns seconds into display text. A pause is taken out by moving the start forward on resume,
 * so the elapsed time stays a single subtraction. The clock can be passed in; otherwise it is the
 * monotonic one.
 */
#include "game/scenes/TimeTracker.h"

#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <cassert>

namespace tessaria6::scenes {

TimeTracker::TimeTracker() : TimeTracker(&platform::MonotonicClock::millis) {}

TimeTracker::TimeTracker(Clock clock) : clock(std::move(clock)) {}

void TimeTracker::start() {
    startTime = clock();
    started = true;
}

std::int64_t TimeTracker::getElapsedTimeInMillisecons() const {
    assert(started && "the level's clock was never started");
    return started ? clock() - startTime : 0;
}

std::int64_t TimeTracker::getElapsedTime() const { return getElapsedTimeInMillisecons() / 1000; }

void TimeTracker::pause() {
    if (paused) return;
    accumulatedUntilPause = clock() - startTime;
    assert(accumulatedUntilPause >= 0);
    paused = true;
}

void TimeTracker::resume() {
    if (!paused) return;
    // Started at 1000, paused at 5000 (4000 stored) and resumed at 9000, the start becomes 5000,
    // so a reading at 10000 gives 5000.
    startTime = clock() - accumulatedUntilPause;
    paused = false;
    accumulatedUntilPause = 0;
}

std::string TimeTracker::format(const MessageBase& messages, std::int64_t seconds) {
    // 3725 seconds give 62 minutes and 5 seconds, then 1 hour and 2 minutes.
    const std::int64_t minutes = seconds / 60;
    const std::int64_t s = seconds - minutes * 60;
    const std::int64_t hours = minutes / 60;
    const std::int64_t m = minutes - hours * 60;
    const std::string_view key = hours != 0 ? HOURS_FORMAT_KEY : MINUTES_FORMAT_KEY;
    const std::string pattern = messages.get(key);
    try {
        return hours != 0 ? platform::CheckedFormat::of(pattern, hours, m, s) : platform::CheckedFormat::of(pattern, m, s);
    } catch (const platform::Error& e) {
        platform::Logger("TimeTracker").error("message '{}': {}", key, e.what());
        return hours != 0 ? fmt::format("{}:{:02}:{:02}", hours, m, s) : fmt::format("{}:{:02}", m, s);
    }
}

} // namespace tessaria6::scenes
