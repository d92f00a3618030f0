/*
 * Offers stateless float helpers for single values and for arrays. The array operations that
 * change elements write into the caller's storage and return the same span, so calls can be
 * chained without a copy. Searches and reductions only read their input. Empty arrays are handled
 * differently from one function to the next: some assert, others return a neutral result.
 */
#include "framework/widgets/external/MathUtils.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace zoltra::external {

namespace {
template <class F> std::span<float> each(std::span<float> values, F f) {
    for (float& v : values) v = f(v);
    return values;
}
} // namespace

std::span<float> MathUtils::abs(std::span<float> values) {
    return each(values, [](float v) { return std::fabs(v); });
}
std::span<float> MathUtils::add(std::span<float> values, float a) {
    return each(values, [a](float v) { return v + a; });
}
std::span<float> MathUtils::sub(std::span<float> values, float a) {
    return each(values, [a](float v) { return v - a; });
}
std::span<float> MathUtils::mul(std::span<float> values, float a) {
    return each(values, [a](float v) { return v * a; });
}
std::span<float> MathUtils::div(std::span<float> values, float a) {
    return each(values, [a](float v) { return v / a; });
}

float MathUtils::sum(std::span<const float> values) {
    float total = 0;
    for (float v : values) total += v;
    return total;
}

// Needs at least one element: on an empty array min_element returns the end, which must not be
// dereferenced.
float MathUtils::min(std::span<const float> values) {
    assert(!values.empty());
    return *std::min_element(values.begin(), values.end());
}

float MathUtils::max(std::span<const float> values) {
    assert(!values.empty());
    return *std::max_element(values.begin(), values.end());
}

// Goes through min and max, so it shares their need for a non-empty array.
float MathUtils::amplitude(std::span<const float> values) { return std::fabs(max(values) - min(values)); }

bool MathUtils::between(float value, float a, float b, bool inclusive) {
    const float lo = std::min(a, b), hi = std::max(a, b);
    return inclusive ? value >= lo && value <= hi : value > lo && value < hi;
}

// When the limits are reversed lo wins: lo 5 and hi 2 give 5 for every ordinary value. std::clamp
// would be undefined there.
float MathUtils::clamp(float value, float lo, float hi) { return std::max(lo, std::min(hi, value)); }

// Steps by the range itself: 370 with a range of 360 becomes 10, while 360 and -360 stay as they
// are.
float MathUtils::normalize(float value, float range) {
    if (range == 0) return value;
    // A negative range counts by its size; used directly, it would make the loops step away from
    // the target.
    const float r = std::fabs(range);
    while (value > r) value -= r;
    while (value < -r) value += r;
    return value;
}

float MathUtils::normalize(float value, float lo, float hi) {
    const float span = hi - lo;
    // A zero span would never bring the value closer, so the loops would not end.
    if (span <= 0) return value;
    while (value > hi) value -= span;
    while (value < lo) value += span;
    return value;
}

float MathUtils::replaceNaN(float value, float replacement) { return std::isnan(value) ? replacement : value; }

float MathUtils::nearest(float value, std::span<const float> values) { return nearest(value, values, 0); }

// Returns NaN when no element qualifies, as with an empty array. For value 5, elements 5, 7, 2 and
// distance 1, the 5 is skipped as too near and 7 wins at 2 against 3.
float MathUtils::nearest(float value, std::span<const float> values, float distance) {
    float best = std::numeric_limits<float>::quiet_NaN();
    float bestDistance = std::numeric_limits<float>::infinity();
    for (float v : values) {
        const float d = std::fabs(v - value);
        if (d < distance) continue;
        // The strict comparison keeps the earlier element on a tie.
        if (d < bestDistance) {
            bestDistance = d;
            best = v;
        }
    }
    return best;
}

// 2, 4, 6 scaled to 0..1 become 0, 0.5, 1. Both extremes are taken before the loop starts
// overwriting the elements.
std::span<float> MathUtils::scale(std::span<float> values, float lo, float hi, bool clampResult) {
    if (values.empty()) return values;
    const float from = *std::min_element(values.begin(), values.end());
    const float to = *std::max_element(values.begin(), values.end());
    const float range = to - from;
    for (float& v : values) {
        // Equal elements have no range to divide by, so they all become lo.
        v = range == 0 ? lo : lo + (v - from) / range * (hi - lo);
        // lo may be greater than hi to flip the order, so the limits are sorted for the clamp.
        if (clampResult) v = clamp(v, std::min(lo, hi), std::max(lo, hi));
    }
    return values;
}

// With values 1, 2, 3 and a target of 3 the sum reaches 3 at the second value, giving the second
// element.
float MathUtils::elementAtSum(float target, std::span<const float> values, std::span<const float> elements) {
    assert(!elements.empty());
    float running = 0;
    for (std::size_t i = 0; i < values.size() && i < elements.size(); ++i) {
        running += values[i];
        if (running >= target) return elements[i];
    }
    return elements.back();
}

} // namespace zoltra::external
