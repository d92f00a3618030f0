#pragma once
// How a window is fitted to a monitor: the largest 16:10 window below a margin of 8 % of the
// monitor's height that is no wider than the monitor, centred; and a window of a given size
// scaled down, keeping its shape, when it does not fit that way. Products are 32-bit floats
// truncated toward zero. The start-up and the options scene both size windows by this rule.
//
//   monitor 1920 x 1080: window 1590 x 994 at (165, 43), limits 795 x 497 to 1590 x 994
//   monitor 2560 x 1440: window 2120 x 1325 at (220, 57)
//   monitor 1920 x 1200: window 1766 x 1104 at (77, 48)
//   monitor 1280 x 1024: window 1280 x 800 at (0, 112) (the height alone would give 1508 wide)
//   monitor 1080 x 1920: window 1080 x 675 at (0, 622)

namespace zoltra::app {

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

struct WindowFit {
    static constexpr float ASPECT = 1.6f;
    static constexpr float MARGIN = 0.08f;

    // The monitor's height less its margin.
    static int usableHeight(int monitorHeight);
    // The default window of a monitor: the largest window of shape `aspect` (width over height)
    // below the margin and no wider than the monitor.
    static WindowSize fitted(int monitorWidth, int monitorHeight, float aspect = ASPECT);
    // A window of `size`, scaled down uniformly when it is wider than the monitor or higher than
    // its usable height; kept as it is when it fits.
    static WindowSize fitted(WindowSize size, int monitorWidth, int monitorHeight);
    // The top-left corner that centres a window on the monitor.
    static WindowSize centred(WindowSize window, int monitorWidth, int monitorHeight);
    // The smallest size the window may be resized to: half of it.
    static WindowSize minimum(WindowSize window);
};

} // namespace zoltra::app
