/*
 * Samples stock easing curves and compares them with known values. A table of curve, time and
 * expected value feeds a check with tolerance, while a second test pins both ends of the curves
 * exactly. The rest recompute one curve from its formula, compare curves built from parameters
 * with their stock counterparts, and cover mapping onto a range and wrapping a plain function. The
 * tests share only constant data, so their order does not matter.
 */
#include "platform/scene/Interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using platform::scene::Interpolation;

// One table row. The name is only printed when a check fails, and several rows may share it.
struct Case {
    const char* name;
    Interpolation curve;
    float t;
    float expected;
};

// Values at 0.5 and at the points the curves are defined by (peaks, dips, crossings).
const std::vector<Case> CASES = {
    {"linear", Interpolation::linear, 0.5f, 0.5f},
    {"smooth", Interpolation::smooth, 0.5f, 0.5f},
    {"smooth", Interpolation::smooth, 0.25f, 0.15625f},
    {"smooth2", Interpolation::smooth2, 0.5f, 0.5f},
    {"smooth2", Interpolation::smooth2, 0.25f, 0.0656128f},
    {"smoother", Interpolation::smoother, 0.5f, 0.5f},
    {"smoother", Interpolation::smoother, 0.25f, 0.103515625f},
    {"fade", Interpolation::fade, 0.25f, 0.103515625f},
    {"pow2In", Interpolation::pow2In, 0.5f, 0.25f},
    {"pow2Out", Interpolation::pow2Out, 0.5f, 0.75f},
    {"pow2", Interpolation::pow2, 0.25f, 0.125f},
    {"pow2", Interpolation::pow2, 0.5f, 0.5f},
    {"pow2", Interpolation::pow2, 0.75f, 0.875f},
    {"pow3In", Interpolation::pow3In, 0.5f, 0.125f},
    {"pow3Out", Interpolation::pow3Out, 0.5f, 0.875f},
    {"pow3", Interpolation::pow3, 0.25f, 0.0625f},
    {"pow4Out", Interpolation::pow4Out, 0.5f, 0.9375f},
    {"pow5In", Interpolation::pow5In, 0.5f, 0.03125f},
    {"sineIn", Interpolation::sineIn, 0.5f, 0.29289322f},
    {"sineOut", Interpolation::sineOut, 0.5f, 0.70710678f},
    {"sine", Interpolation::sine, 0.5f, 0.5f},
    {"circleIn", Interpolation::circleIn, 0.5f, 0.13397460f},
    {"circleOut", Interpolation::circleOut, 0.5f, 0.86602540f},
    {"circle", Interpolation::circle, 0.5f, 0.5f},
    {"circle", Interpolation::circle, 0.25f, 0.0669873f},
    // 1 + 2^(-10t) sin(7πt): overshoots at once, settles by the end.
    {"elasticOut", Interpolation::elasticOut, 0.5f, 0.96875f},
    {"elasticOut", Interpolation::elasticOut, 0.1f, 1.4045085f},
    // Tension 2: pulls back to -0.125 halfway in, overshoots to 1.125 halfway out.
    {"swingIn", Interpolation::swingIn, 0.5f, -0.125f},
    {"swingOut", Interpolation::swingOut, 0.5f, 1.125f},
    {"swing", Interpolation::swing, 0.5f, 0.5f},
    {"swing", Interpolation::swing, 0.25f, -0.125f},
    {"swing", Interpolation::swing, 0.75f, 1.125f},
    // Four bounces: the first arc reaches 1 at 0.34, then dips by 0.26, 0.11 and 0.03.
    {"bounceOut", Interpolation::bounceOut, 0.34f, 1.0f},
    {"bounceOut", Interpolation::bounceOut, 0.25f, 0.5406574f},
    {"bounceOut", Interpolation::bounceOut, 0.5f, 0.7408997f},
    {"bounceOut", Interpolation::bounceOut, 0.51f, 0.74f},
    {"bounceOut", Interpolation::bounceOut, 0.78f, 0.89f},
    {"bounceOut", Interpolation::bounceOut, 0.955f, 0.97f},
    {"bounceIn", Interpolation::bounceIn, 0.5f, 0.2591003f},
    {"bounce", Interpolation::bounce, 0.25f, 0.1295502f},
    {"bounce", Interpolation::bounce, 0.5f, 0.5f},
    {"bounce", Interpolation::bounce, 0.67f, 1.0f},
    {"bounce", Interpolation::bounce, 0.75f, 0.8704498f},
};

TEST(Interpolation, CurvesTakeTheirDefiningValues) {
    for (const Case& c : CASES) {
        // The expected values are rounded decimals, hence the tolerance. The bounce rows depend on
        // one another: bounce at 0.25 is bounceIn(0.5) / 2 = 0.2591003 / 2 = 0.1295502, and bounce
        // at 0.67 is 0.5 + bounceOut(0.34) / 2 = 1.
        EXPECT_NEAR(c.curve.apply(c.t), c.expected, 2e-5f) << c.name << " at " << c.t;
    }
}

TEST(Interpolation, EveryStockCurveStartsAtZeroAndLandsExactlyOnOne) {
    const std::vector<std::pair<std::string, Interpolation>> curves = {
        {"linear", Interpolation::linear},     {"smooth", Interpolation::smooth},
        {"smooth2", Interpolation::smooth2},   {"smoother", Interpolation::smoother},
        {"pow2", Interpolation::pow2},         {"pow2In", Interpolation::pow2In},
        {"pow2Out", Interpolation::pow2Out},   {"pow3", Interpolation::pow3},
        {"pow3In", Interpolation::pow3In},     {"pow3Out", Interpolation::pow3Out},
        {"pow4", Interpolation::pow4},         {"pow5Out", Interpolation::pow5Out},
        {"sine", Interpolation::sine},         {"sineIn", Interpolation::sineIn},
        {"sineOut", Interpolation::sineOut},   {"circle", Interpolation::circle},
        {"circleIn", Interpolation::circleIn}, {"circleOut", Interpolation::circleOut},
        {"elasticOut", Interpolation::elasticOut}, {"swing", Interpolation::swing},
        {"swingIn", Interpolation::swingIn},   {"swingOut", Interpolation::swingOut},
        {"bounce", Interpolation::bounce},     {"bounceIn", Interpolation::bounceIn},
        {"bounceOut", Interpolation::bounceOut},
    };
    for (const auto& [name, curve] : curves) {
        // Exact on purpose. The bare elasticOut formula gives 1 + 2^0 * sin(0) = 1 at time 0, so
        // its start at 0 needs handling apart from the formula.
        EXPECT_EQ(curve.apply(0.0f), 0.0f) << name;
        EXPECT_EQ(curve.apply(1.0f), 1.0f) << name;
    }
}

TEST(Interpolation, ElasticOutMatchesItsFormulaAcrossTheStep) {
    // Starts after 0, where the formula gives 1 but the curve must give 0. Repeatedly adding 0.05
    // gathers rounding error, so a last step just below 1 may or may not run; the check holds
    // either way.
    for (float t = 0.05f; t < 1.0f; t += 0.05f) {
        const float expected = 1 + std::pow(2.0f, -10 * t) * std::sin(7 * 3.14159265f * t);
        EXPECT_NEAR(Interpolation::elasticOut.apply(t), expected, 1e-5f) << t;
    }
}

TEST(Interpolation, ParameterisedFormsFollowTheirParameters) {
    // Curves compare by value: one made afresh with the stock parameters must equal the stock
    // object.
    EXPECT_EQ(Interpolation::makePowOut(2), Interpolation::pow2Out);
    EXPECT_EQ(Interpolation::makeSwingOut(2), Interpolation::swingOut);
    EXPECT_EQ(Interpolation::makeElasticOut(2, 10, 7, 1), Interpolation::elasticOut);
    // A stronger tension overshoots further: (t - 1)²((s + 1)(t - 1) + s) + 1 at 0.5.
    EXPECT_NEAR(Interpolation::makeSwingOut(4).apply(0.5f), 1.375f, 1e-6f);
    // sin(3π * 0.5) is -1, which gives the minus sign, and the last argument scales the swing: 1 -
    // 0.03125 * 0.5 = 0.984375.
    EXPECT_NEAR(Interpolation::makeElasticOut(2, 10, 3, 0.5f).apply(0.5f), 1 - std::pow(2.0f, -5) * 0.5f, 1e-6f);
    EXPECT_NE(Interpolation::pow2In, Interpolation::pow2Out);
}

TEST(Interpolation, ApplyBetweenTwoValues) {
    // The curve value is the share of the way between the two ends: 10 + (30 - 10) * 0.25 = 15.
    EXPECT_FLOAT_EQ(Interpolation::pow2In.apply(10, 30, 0.5f), 15);
    EXPECT_FLOAT_EQ(Interpolation::linear.apply(-4, 4, 0.25f), -2);
}

TEST(Interpolation, PlainFunctionsServeAsCurves) {
    // This function ends at 0.5, and that result must come back unchanged: a wrapped function is
    // not forced to land on 1.
    const Interpolation half([](float t) { return t * 0.5f; });
    EXPECT_FLOAT_EQ(half.apply(1.0f), 0.5f);
    EXPECT_FLOAT_EQ(half(0.5f), 0.25f);
}

} // namespace
