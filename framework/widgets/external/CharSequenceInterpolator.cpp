/*
 * Reveals a text from its start as time passes. Both interpolate overloads get a character count
 * from shownCount and cut that many characters out of the text, the second one counting only
 * within its range.
 */
#include "framework/widgets/external/CharSequenceInterpolator.h"

#include <algorithm>
#include <cmath>

namespace zoltra::external {

// With linear easing, 8 characters at 32 per second take 0.25 s, so at 0.125 s progress is 0.5 and
// 4 show.
int CharSequenceInterpolator::shownCount(int length, float time, float charsPerSecond,
                                         const Interpolation& interpolation) {
    const auto total = static_cast<float>(length);
    const float progress = time / duration(total, charsPerSecond);
    float v = interpolation.apply(0.0f, total, progress);
    // An empty text at time 0 divides 0 by 0. NaN would pass through the clamp, and converting it
    // to int is undefined.
    if (std::isnan(v)) v = 0;
    v = std::clamp(v, 0.0f, total);
    return static_cast<int>(std::floor(v));
}

std::u32string CharSequenceInterpolator::interpolate(std::u32string_view text, float time, float charsPerSecond,
                                                     const Interpolation& interpolation) {
    const int count = shownCount(static_cast<int>(text.size()), time, charsPerSecond, interpolation);
    return std::u32string(text.substr(0, static_cast<std::size_t>(count)));
}

std::u32string CharSequenceInterpolator::interpolate(std::u32string_view text, float time, float charsPerSecond,
                                                     int begin, int end, const Interpolation& interpolation) {
    const int size = static_cast<int>(text.size());
    begin = std::clamp(begin, 0, size);
    // Clamped from the already corrected begin, so a reversed range becomes empty.
    end = std::clamp(end, begin, size);
    const int count = shownCount(end - begin, time, charsPerSecond, interpolation);
    return std::u32string(text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(count)));
}

} // namespace zoltra::external
