#pragma once
// Small float operations over single values and arrays.

#include <span>

namespace zoltra::external {

struct MathUtils {
    // Each element replaced in place; the array is returned.
    static std::span<float> abs(std::span<float> values);
    static std::span<float> add(std::span<float> values, float v);
    static std::span<float> sub(std::span<float> values, float v);
    static std::span<float> mul(std::span<float> values, float v);
    static std::span<float> div(std::span<float> values, float v);

    // Of a non-empty array.
    static float sum(std::span<const float> values);
    static float min(std::span<const float> values);
    static float max(std::span<const float> values);
    // |max - min|.
    static float amplitude(std::span<const float> values);

    // Between the smaller and the larger of a and b, ends included.
    static bool between(float value, float a, float b) { return between(value, a, b, true); }
    static bool between(float value, float a, float b, bool inclusive);
    static float clamp(float value, float min, float max);
    // Wrapped into -range..range by adding or subtracting range; a range of 0 returns the value.
    static float normalize(float value, float range);
    // Wrapped into min..max the same way.
    static float normalize(float value, float min, float max);
    static float replaceNaN(float value, float replacement);
    // The element closest to value (in the second form, among those at least `distance` away).
    static float nearest(float value, std::span<const float> values);
    static float nearest(float value, std::span<const float> values, float distance);
    // The elements rescaled in place from their own range to min..max (optionally clamped).
    static std::span<float> scale(std::span<float> values, float min, float max, bool clamp);
    // The element whose running sum of `values` first reaches `sum`; the last one otherwise.
    static float elementAtSum(float sum, std::span<const float> values, std::span<const float> elements);
};

} // namespace zoltra::external
