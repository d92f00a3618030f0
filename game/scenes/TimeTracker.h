#pragma once
// The play time of one level, in milliseconds on the monotonic clock (a change of the system
// time never moves it), with pause and resume; and the display form of a number of seconds.

#include "game/strings/MessageBase.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tessaria6::scenes {

class TimeTracker {
public:
    // Milliseconds from an arbitrary start; only differences count.
    using Clock = std::function<std::int64_t()>;

    // The message keys of the two display forms: hours, minutes and seconds; minutes and seconds.
    static constexpr std::string_view HOURS_FORMAT_KEY = "time.hours";
    static constexpr std::string_view MINUTES_FORMAT_KEY = "time.minutes";

    TimeTracker();
    explicit TimeTracker(Clock clock);

    void start();
    bool isStarted() const { return started; }
    // Whole seconds of play since `start`. A pause drops out only at `resume`: read the time
    // while the clock runs or after the level has ended. 0 before `start`.
    std::int64_t getElapsedTime() const;
    std::int64_t getElapsedTimeInMillisecons() const;
    std::int64_t getStartTime() const { return startTime; }

    void pause();
    void resume();
    bool isPaused() const { return paused; }
    // Marks the level's end; the clock itself is left as it is.
    void halt() { halted = true; }
    bool isHalted() const { return halted; }

    // "h:mm:ss" or "m:ss" as the message table writes them. A pattern that does not take three
    // (or two) whole numbers is reported, and a plain form is returned instead.
    static std::string format(const MessageBase& messages, std::int64_t seconds);

private:
    Clock clock;
    bool started = false;
    bool halted = false;
    bool paused = false;
    std::int64_t startTime = 0;
    std::int64_t accumulatedUntilPause = 0;
};

} // namespace tessaria6::scenes
