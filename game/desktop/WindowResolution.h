#pragma once
// Window utilities of the desktop build: the window fitted to the primary monitor, centred, and
// its size limits (half the fitted size to the fitted size).

#include "framework/app/WindowFit.h"
#include "platform/app/Application.h"

namespace tessaria6::desktop {

struct WindowResolution {
    // The fitted size for a monitor of that mode.
    static zoltra::app::WindowSize getIdealSize(const platform::app::VideoMode& monitor);
    // Sets the centred position of a window of that size on the configuration.
    static void center(platform::app::WindowConfig& config, const platform::app::VideoMode& monitor, int width,
                       int height);
    static void setSizeLimits(platform::app::WindowConfig& config, int width, int height);
};

} // namespace tessaria6::desktop
