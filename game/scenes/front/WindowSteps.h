#pragma once
// The window sizes the options scene steps through with its window-size key: each press shrinks
// the window by a fifth, and once it would become smaller than 60 % of the ideal size it wraps
// round to the ideal size, the largest window of the game's shape that fits on the monitor below
// its top and bottom margin.
//
// The factors are single-precision values; every product is truncated to whole pixels.
// On a 1920 x 1080 monitor the ideal size is 1590 x 994, and from a 1600 x 1000 window the
// presses give 1280 x 800, 1024 x 640, 1590 x 994, 1272 x 795, ...

#include "framework/app/WindowFit.h"
#include "framework/types/SimplePair.h"

namespace tessaria6::scenes {

struct WindowSteps {
    // Width, height.
    using Size = zoltra::types::SimplePair<int>;

    // The game's shape, width over height.
    static constexpr float RATIO = zoltra::app::WindowFit::ASPECT;
    // Each press keeps this share of the width and height.
    static constexpr float STEP = 0.8f;
    // Below this share of the ideal width or height the next size is the ideal one.
    static constexpr float SMALLEST = 0.6f;

    // The largest window of shape `ratio` (above 0.01) below the margin of a monitor whose
    // current mode is monitorWidth x monitorHeight: the start-up's rule (WindowFit).
    static Size idealSize(int monitorWidth, int monitorHeight, float ratio = RATIO);
    // The size after `current`, given the ideal size.
    static Size next(const Size& current, const Size& ideal);
};

} // namespace tessaria6::scenes
