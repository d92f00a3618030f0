#pragma once
// What a shot of the window shows over a box of a stage, as a person would judge it: how bright
// it is, and how far its brightest ink stands from its darkest.

#include "SmokeLayout.h"

#include "platform/gfx/Pixmap.h"
#include "platform/scene/Stage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace smoke::pixels {

// The relative luminance (0 to 1) of one pixel, its channels taken back from sRGB.
inline float luminance(const platform::gfx::Color& c) {
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// The luminances of the shot's pixels under a box of the stage (the shot is of the whole window,
// rows top to bottom), in no order.
inline std::vector<float> luminances(const platform::gfx::Pixmap& shot, const platform::scene::Stage& stage,
                                     const layout::Box& box) {
    const auto a = stage.stageToScreenCoordinates({box.left, box.bottom});
    const auto b = stage.stageToScreenCoordinates({box.right, box.top});
    const int x0 = std::clamp(static_cast<int>(std::min(a.x, b.x)), 0, shot.width());
    const int x1 = std::clamp(static_cast<int>(std::max(a.x, b.x)), 0, shot.width());
    const int y0 = std::clamp(static_cast<int>(std::min(a.y, b.y)), 0, shot.height());
    const int y1 = std::clamp(static_cast<int>(std::max(a.y, b.y)), 0, shot.height());
    std::vector<float> out;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) out.push_back(luminance(shot.getColor(x, y)));
    return out;
}

inline float mean(const std::vector<float>& values) {
    double sum = 0;
    for (float v : values) sum += v;
    return values.empty() ? 0.0f : static_cast<float>(sum / static_cast<double>(values.size()));
}

// The contrast ratio (1 to 21) between the brightest and the darkest tenth of the pixels: what
// separates letters from what lies behind them, their thin edges aside.
inline float contrast(std::vector<float> values) {
    if (values.empty()) return 1;
    std::sort(values.begin(), values.end());
    const std::size_t tenth = values.size() / 10;
    std::vector<float> dark(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(tenth + 1));
    std::vector<float> light(values.end() - static_cast<std::ptrdiff_t>(tenth + 1), values.end());
    return (mean(light) + 0.05f) / (mean(dark) + 0.05f);
}

} // namespace smoke::pixels
