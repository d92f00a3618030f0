/*
 * Computes easing curves as plain functions of the elapsed fraction t, and packs some of them with
 * parameters into Interpolation values. In-out curves squeeze an in form into the first half of t
 * and an out form into the second, meeting at 0.5. Several functions return their end values
 * directly, because the formula alone would miss them or reach them only up to rounding.
 */
#include "platform/scene/Interpolation.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace platform::scene {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Multiplies repeatedly, so a base of exactly 1 stays exactly 1 and the power curves end without
// rounding error. A power of 0 gives 1 for every base.
float powi(float base, int power) {
    float r = 1;
    for (int i = 0; i < power; ++i) r *= base;
    return r;
}

// Four bounces: the first arc is twice as wide, centred on t = 0, so only its right half shows.
constexpr float BOUNCE_WIDTHS[] = {0.68f, 0.34f, 0.2f, 0.15f};
constexpr float BOUNCE_HEIGHTS[] = {1.0f, 0.26f, 0.11f, 0.03f};
constexpr float BOUNCE_HALF_FIRST = 0.34f;

} // namespace

float Interpolation::linearAt(float t) { return t; }

float Interpolation::smoothAt(float t) { return t * t * (3 - 2 * t); }

float Interpolation::smooth2At(float t) { return smoothAt(smoothAt(t)); }

float Interpolation::smootherAt(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float Interpolation::powInAt(float t, const Parameters& p) { return powi(t, static_cast<int>(p[0])); }

float Interpolation::powOutAt(float t, const Parameters& p) { return 1 - powi(1 - t, static_cast<int>(p[0])); }

// With power 2, t = 0.25 gives 0.5² / 2 = 0.125, and t = 0.75 gives 1 − 0.5² / 2 = 0.875.
float Interpolation::powInOutAt(float t, const Parameters& p) {
    const int power = static_cast<int>(p[0]);
    if (t <= 0.5f) return powi(t * 2, power) / 2;
    return 1 - powi((1 - t) * 2, power) / 2;
}

float Interpolation::sineInAt(float t) {
    if (t >= 1) return 1;
    return 1 - std::cos(t * PI / 2);
}

float Interpolation::sineOutAt(float t) {
    if (t >= 1) return 1;
    return std::sin(t * PI / 2);
}

float Interpolation::sineAt(float t) {
    if (t >= 1) return 1;
    return (1 - std::cos(t * PI)) / 2;
}

// Needs t within [0, 1]: above 1 the root is taken of a negative number and the result is NaN.
float Interpolation::circleInAt(float t) { return 1 - std::sqrt(1 - t * t); }

float Interpolation::circleOutAt(float t) {
    const float u = 1 - t;
    return std::sqrt(1 - u * u);
}

float Interpolation::circleAt(float t) {
    if (t <= 0.5f) {
        const float u = t * 2;
        return (1 - std::sqrt(1 - u * u)) / 2;
    }
    const float u = (1 - t) * 2;
    return (1 + std::sqrt(1 - u * u)) / 2;
}

float Interpolation::elasticOutAt(float t, const Parameters& p) {
    // The formula gives 1 at t = 0, since the sine is 0 there, so the start has to be returned
    // separately.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float base = p[0], power = p[1], halfWaves = p[2], scale = p[3];
    return 1 + std::pow(base, -power * t) * std::sin(halfWaves * PI * t) * scale;
}

float Interpolation::swingInAt(float t, const Parameters& p) {
    const float s = p[0];
    // The result dips below 0 before it rises: with s = 2, t = 0.5 gives 0.25 · (1.5 − 2) =
    // −0.125.
    return t * t * ((s + 1) * t - s);
}

float Interpolation::swingOutAt(float t, const Parameters& p) {
    const float s = p[0];
    const float u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}

float Interpolation::swingInOutAt(float t, const Parameters& p) {
    if (t <= 0.5f) return swingInAt(t * 2, p) / 2;
    return swingOutAt(t * 2 - 1, p) / 2 + 0.5f;
}

float Interpolation::bounceOutAt(float t) {
    // Just below t = 1 the last arc is still in the air, at about 0.981, so the end value must be
    // returned here.
    if (t >= 1) return 1;
    float a = t + BOUNCE_HALF_FIRST;
    float width = BOUNCE_WIDTHS[3];
    float height = 0;
    for (int i = 0; i < 4; ++i) {
        if (a <= BOUNCE_WIDTHS[i]) {
            width = BOUNCE_WIDTHS[i];
            height = BOUNCE_HEIGHTS[i];
            break;
        }
        a -= BOUNCE_WIDTHS[i];
    }
    // From here a is the fraction of the current arc, and the width cancels out to leave 1 − 4 ·
    // height · a · (1 − a). For t = 0.5, a starts at 0.84, loses 0.68 and becomes 0.16 / 0.34 ≈
    // 0.47 of the second arc, giving about 0.741.
    a /= width;
    const float z = 4 / width * height * a;
    const float v = 1 - (z - z * a) * width;
    return t <= 0 ? 0 : v;
}

float Interpolation::bounceInAt(float t) { return 1 - bounceOutAt(1 - t); }

float Interpolation::bounceAt(float t) {
    // The in-out form starts its second half on a straight rise up to the first peak.
    auto g = [](float a) { return a < BOUNCE_HALF_FIRST ? a / BOUNCE_HALF_FIRST : bounceOutAt(a); };
    if (t <= 0.5f) return (1 - g(1 - t * 2)) / 2;
    return g(t * 2 - 1) / 2 + 0.5f;
}

Interpolation Interpolation::makePowIn(int power) {
    // A power of 0 would make the curve 1 already at t = 0.
    assert(power >= 1);
    return {&powInAt, {static_cast<float>(power)}};
}

Interpolation Interpolation::makePowOut(int power) {
    assert(power >= 1);
    return {&powOutAt, {static_cast<float>(power)}};
}

Interpolation Interpolation::makePowInOut(int power) {
    assert(power >= 1);
    return {&powInOutAt, {static_cast<float>(power)}};
}

Interpolation Interpolation::makeSwingIn(float tension) { return {&swingInAt, {tension}}; }

Interpolation Interpolation::makeSwingOut(float tension) { return {&swingOutAt, {tension}}; }

Interpolation Interpolation::makeSwingInOut(float tension) { return {&swingInOutAt, {tension}}; }

Interpolation Interpolation::makeElasticOut(float base, float power, int halfWaves, float scale) {
    return {&elasticOutAt, {base, power, static_cast<float>(halfWaves), scale}};
}

} // namespace platform::scene
