#include "framework/app/WindowFit.h"

#include <algorithm>

namespace zoltra::app {

namespace {

int truncated(float value) { return static_cast<int>(value); }

} // namespace

int WindowFit::usableHeight(int monitorHeight) {
    return monitorHeight - truncated(static_cast<float>(monitorHeight) * MARGIN);
}

WindowSize WindowFit::fitted(int monitorWidth, int monitorHeight, float aspect) {
    const int usable = usableHeight(monitorHeight);
    // On a monitor narrower than the shape (5:4, 4:3, portrait) the full height would give a
    // window wider than the monitor: there the width decides.
    const int width = truncated(static_cast<float>(usable) * aspect);
    if (width <= monitorWidth) return {width, usable};
    return {monitorWidth, truncated(static_cast<float>(monitorWidth) / aspect)};
}

WindowSize WindowFit::fitted(WindowSize size, int monitorWidth, int monitorHeight) {
    const int usable = usableHeight(monitorHeight);
    if (size.width <= 0 || size.height <= 0) return fitted(monitorWidth, monitorHeight);
    if (size.width <= monitorWidth && size.height <= usable) return size;
    // Whole numbers, so that the side that limits lands exactly on the monitor's.
    const long long w = size.width, h = size.height;
    if (w * usable >= h * monitorWidth)
        return {monitorWidth, std::max(1, static_cast<int>(h * monitorWidth / w))};
    return {std::max(1, static_cast<int>(w * usable / h)), usable};
}

WindowSize WindowFit::centred(WindowSize window, int monitorWidth, int monitorHeight) {
    return {truncated(static_cast<float>(monitorWidth - window.width) * 0.5f),
            truncated(static_cast<float>(monitorHeight - window.height) * 0.5f)};
}

WindowSize WindowFit::minimum(WindowSize window) {
    return {truncated(static_cast<float>(window.width) * 0.5f), truncated(static_cast<float>(window.height) * 0.5f)};
}

} // namespace zoltra::app
