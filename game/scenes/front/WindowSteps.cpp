/*
 * Fits a window to a monitor and steps it down in size; both methods are stateless, so the caller
 * keeps the current and ideal sizes.
 */
#include "game/scenes/front/WindowSteps.h"

#include <cassert>

namespace tessaria6::scenes {

namespace {

int truncated(float value) { return static_cast<int>(value); }

} // namespace

WindowSteps::Size WindowSteps::idealSize(int monitorWidth, int monitorHeight, float ratio) {
    assert(ratio > 0.01f);
    const zoltra::app::WindowSize fitted = zoltra::app::WindowFit::fitted(monitorWidth, monitorHeight, ratio);
    return {fitted.width, fitted.height};
}

WindowSteps::Size WindowSteps::next(const Size& current, const Size& ideal) {
    const Size smaller{truncated(static_cast<float>(current.first) * STEP),
                       truncated(static_cast<float>(current.second) * STEP)};
    // One side below its limit is enough to wrap: 1024 x 640 gives 819 x 512, under the 954 x 596
    // of ideal 1590 x 994.
    if (smaller.first < truncated(static_cast<float>(ideal.first) * SMALLEST) ||
        smaller.second < truncated(static_cast<float>(ideal.second) * SMALLEST))
        return ideal;
    return smaller;
}

} // namespace tessaria6::scenes
