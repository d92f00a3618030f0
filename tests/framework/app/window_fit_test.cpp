// The window fitted to the primary monitor: 16:10 below a margin of 8 % of its height, centred,
// with limits from half its size to its size; and a saved size too large for the monitor.

#include "framework/app/WindowFit.h"

#include <gtest/gtest.h>

using zoltra::app::WindowFit;
using zoltra::app::WindowSize;

TEST(WindowFit, FitsTheDefaultWindowToTheMonitor) {
    struct Case {
        int monitorWidth, monitorHeight;
        WindowSize window, corner;
    };
    const Case cases[] = {
        {1920, 1080, {1590, 994}, {165, 43}},
        {2560, 1440, {2120, 1325}, {220, 57}},
        {1920, 1200, {1766, 1104}, {77, 48}},
        {1366, 768, {1131, 707}, {117, 30}},
        // Narrower than 16:10 below the margin: the window takes the monitor's width.
        {1280, 1024, {1280, 800}, {0, 112}},
        {1024, 768, {1024, 640}, {0, 64}},
        {1080, 1920, {1080, 675}, {0, 622}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.monitorWidth) + "x" + std::to_string(c.monitorHeight));
        const WindowSize window = WindowFit::fitted(c.monitorWidth, c.monitorHeight);
        EXPECT_EQ(window, c.window);
        EXPECT_LE(window.width, c.monitorWidth);
        EXPECT_LE(window.height, WindowFit::usableHeight(c.monitorHeight));
        EXPECT_EQ(WindowFit::centred(window, c.monitorWidth, c.monitorHeight), c.corner);
    }
}

TEST(WindowFit, LimitsRunFromHalfTheWindowToTheWindow) {
    EXPECT_EQ(WindowFit::minimum({1590, 994}), (WindowSize{795, 497}));
}

TEST(WindowFit, KeepsASavedSizeThatFitsAndShrinksOneThatDoesNot) {
    // Fits on a 1920 x 1080 monitor (usable height 994): kept.
    EXPECT_EQ(WindowFit::fitted(WindowSize{1200, 750}, 1920, 1080), (WindowSize{1200, 750}));
    // Saved on a larger screen: scaled down with its shape into the monitor's usable area.
    EXPECT_EQ(WindowFit::fitted(WindowSize{2560, 1600}, 1920, 1080), (WindowSize{1590, 994}));
    // Wider than the monitor only.
    EXPECT_EQ(WindowFit::fitted(WindowSize{3840, 600}, 1920, 1080), (WindowSize{1920, 300}));
    // No size saved: the default window.
    EXPECT_EQ(WindowFit::fitted(WindowSize{0, 0}, 1920, 1080), (WindowSize{1590, 994}));
}
