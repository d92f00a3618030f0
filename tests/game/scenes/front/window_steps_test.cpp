#include "game/scenes/front/WindowSteps.h"

#include <gtest/gtest.h>

#include <vector>

using tessaria6::scenes::WindowSteps;
using Size = WindowSteps::Size;

namespace {

TEST(WindowSteps, TheIdealSizeIsTheLargestWindowOfTheGamesShapeBelowTheMargin) {
    struct Case {
        int monitorWidth, monitorHeight;
        Size expected;
    };
    const Case cases[] = {
        {1920, 1080, {1590, 994}},  // 994 = 1080 - 86, 1590 = trunc(994 x 1.6)
        {1920, 1200, {1766, 1104}}, // 1104 = 1200 - 96
        {2560, 1440, {2120, 1325}}, // 1325 = 1440 - trunc(115.2)
        {1366, 768, {1131, 707}},
        // Monitors narrower than the game's shape: the full height would make the window wider
        // than the monitor, so the width decides.
        {1280, 1024, {1280, 800}},
        {1024, 768, {1024, 640}},
        {1080, 1920, {1080, 675}}, // portrait
    };
    for (const Case& c : cases) {
        const Size ideal = WindowSteps::idealSize(c.monitorWidth, c.monitorHeight);
        EXPECT_EQ(ideal, c.expected) << c.monitorWidth << "x" << c.monitorHeight << " gave " << ideal.first << "x"
                                     << ideal.second;
    }
}

TEST(WindowSteps, TheIdealSizeIsTheWindowTheStartUpOpens) {
    const std::pair<int, int> monitors[] = {{1920, 1080}, {1920, 1200}, {2560, 1440}, {1366, 768},
                                            {1280, 1024}, {1024, 768},  {1080, 1920}, {3440, 1440}};
    for (const auto& [width, height] : monitors) {
        const zoltra::app::WindowSize opened = zoltra::app::WindowFit::fitted(width, height);
        EXPECT_EQ(WindowSteps::idealSize(width, height), (Size{opened.width, opened.height})) << width << "x" << height;
    }
}

TEST(WindowSteps, EachPressShrinksByAFifthAndWrapsRoundToTheIdealSize) {
    const Size ideal = WindowSteps::idealSize(1920, 1080);
    Size size{1600, 1000};
    std::vector<Size> steps;
    for (int i = 0; i < 6; ++i) steps.push_back(size = WindowSteps::next(size, ideal));
    // 819 x 512 would be below 954 (60 % of 1590), so the ideal size comes instead.
    const std::vector<Size> expected{{1280, 800}, {1024, 640}, {1590, 994}, {1272, 795}, {1017, 636}, {1590, 994}};
    EXPECT_EQ(steps, expected);
}

TEST(WindowSteps, TheHeightAloneCanWrapTheSequence) {
    const Size ideal{1000, 1000};
    // 700 x 480: the width is still above 600, the height is not.
    EXPECT_EQ(WindowSteps::next({875, 600}, ideal), ideal);
    EXPECT_EQ(WindowSteps::next({875, 750}, ideal), (Size{700, 600}));
}

} // namespace
