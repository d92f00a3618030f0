#include "game/scenes/WindowSteps.h"

#include <cassert>

namespace tessaria6::scenes {

namespace {

int truncated(float value) { return static_cast<int>(value); }

} // namespace

WindowSteps::Size WindowSteps::idealSize(int monitorWidth, int monitorHeight, float ratio) {
    assert(ratio > 0.01f);
    const int height = monitorHeight - truncated(static_cast<float>(monitorHeight) * MONITOR_MARGIN);
    // On a monitor narrower than the game's shape (5:4, 4:3) the full height would give a window
    // wider than the monitor: there the width decides.
    const int width = truncated(static_cast<float>(height) * ratio);
    if (width <= monitorWidth) return {width, height};
    return {monitorWidth, truncated(static_cast<float>(monitorWidth) / ratio)};
}

WindowSteps::Size WindowSteps::next(const Size& current, const Size& ideal) {
    const Size smaller{truncated(static_cast<float>(current.first) * STEP),
                       truncated(static_cast<float>(current.second) * STEP)};
    if (smaller.first < truncated(static_cast<float>(ideal.first) * SMALLEST) ||
        smaller.second < truncated(static_cast<float>(ideal.second) * SMALLEST))
        return ideal;
    return smaller;
}

} // namespace tessaria6::scenes
