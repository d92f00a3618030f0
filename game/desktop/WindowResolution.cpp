/*
 * Fits a desktop window to a monitor and writes its position and size limits into the window
 * configuration. The arithmetic is done by WindowFit; the functions here hold no state and copy
 * its results into the configuration.
 */
#include "game/desktop/WindowResolution.h"

namespace tessaria6::desktop {

using zoltra::app::WindowFit;
using zoltra::app::WindowSize;

WindowSize WindowResolution::getIdealSize(const platform::app::VideoMode& monitor) {
    return WindowFit::fitted(monitor.width, monitor.height);
}

void WindowResolution::center(platform::app::WindowConfig& config, const platform::app::VideoMode& monitor, int width,
                              int height) {
    // The corner comes back as a WindowSize, so its width is the x position and its height the y
    // position.
    const WindowSize corner = WindowFit::centred({width, height}, monitor.width, monitor.height);
    config.windowX = corner.width;
    config.windowY = corner.height;
}

void WindowResolution::setSizeLimits(platform::app::WindowConfig& config, int width, int height) {
    const WindowSize minimum = WindowFit::minimum({width, height});
    config.minWidth = minimum.width;
    config.minHeight = minimum.height;
    config.maxWidth = width;
    config.maxHeight = height;
}

} // namespace tessaria6::desktop
