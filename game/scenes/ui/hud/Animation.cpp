/*
 * Turns elapsed time into a value along a chosen curve: `ease` picks the function by kind, and
 * each function divides t by d, shapes that fraction and scales it by c from the start b. The
 * arithmetic runs in double and narrows to float only on return. Nothing clamps t, so a time
 * outside 0..d extrapolates the curve, and a d of zero divides by zero.
 */
#include "game/scenes/ui/hud/Animation.h"

namespace tessaria6::scenes::ui {

namespace {
// With 1.3 the curve peaks about 6% of c beyond the end, near t = 0.62d, then returns.
constexpr double BACK_OVERSHOOT = 1.3;
float f(double v) { return static_cast<float>(v); }
} // namespace

float Animation::easeLinear(double t, float b, float c, double d) { return f(c * t / d + b); }

float Animation::easeInQuad(double t, float b, float c, double d) {
    const double u = t / d;
    return f(c * u * u + b);
}

float Animation::easeOutQuad(double t, float b, float c, double d) {
    const double u = t / d;
    return f(-c * u * (u - 2) + b);
}

// v runs 0..2 and the halves meet at c/2. At t = 0.75d, v is 1.5 and w is 0.5, giving b + 0.875c.
float Animation::easeInOutQuad(double t, float b, float c, double d) {
    const double v = t / (d / 2);
    if (v < 1) return f(c / 2.0 * v * v + b);
    const double w = v - 1;
    return f(-c / 2.0 * (w * (w - 2) - 1) + b);
}

float Animation::easeInCubic(double t, float b, float c, double d) {
    const double u = t / d;
    return f(c * u * u * u + b);
}

float Animation::easeOutCubic(double t, float b, float c, double d) {
    const double w = t / d - 1;
    return f(c * (w * w * w + 1) + b);
}

float Animation::easeInOutCubic(double t, float b, float c, double d) {
    const double v = t / (d / 2);
    if (v < 1) return f(c / 2.0 * v * v * v + b);
    const double w = v - 2;
    return f(c / 2.0 * (w * w * w + 2) + b);
}

float Animation::easeInQuart(double t, float b, float c, double d) {
    const double u = t / d;
    return f(c * u * u * u * u + b);
}

// An even power loses the sign of w, so the factor is -c here where the cubic has c.
float Animation::easeOutQuart(double t, float b, float c, double d) {
    const double w = t / d - 1;
    return f(-c * (w * w * w * w - 1) + b);
}

float Animation::easeInOutQuart(double t, float b, float c, double d) {
    const double v = t / (d / 2);
    if (v < 1) return f(c / 2.0 * v * v * v * v + b);
    const double w = v - 2;
    return f(-c / 2.0 * (w * w * w * w - 2) + b);
}

float Animation::easeOutBack(double t, float b, float c, double d) {
    const double w = t / d - 1;
    return f(c * (w * w * ((BACK_OVERSHOOT + 1) * w + BACK_OVERSHOOT) + 1) + b);
}

float Animation::ease(Type type, double t, float b, float c, double d) {
    switch (type) {
    case Type::EaseInQuad: return easeInQuad(t, b, c, d);
    case Type::EaseOutQuad: return easeOutQuad(t, b, c, d);
    case Type::EaseInOutQuad: return easeInOutQuad(t, b, c, d);
    case Type::EaseInCubic: return easeInCubic(t, b, c, d);
    case Type::EaseOutCubic: return easeOutCubic(t, b, c, d);
    case Type::EaseInOutCubic: return easeInOutCubic(t, b, c, d);
    case Type::EaseInQuart: return easeInQuart(t, b, c, d);
    case Type::EaseOutQuart: return easeOutQuart(t, b, c, d);
    case Type::EaseInOutQuart: return easeInOutQuart(t, b, c, d);
    case Type::EaseOutBack: return easeOutBack(t, b, c, d);
    // Linear leaves the switch for the final return, which also catches a value outside the enum.
    case Type::Linear: break;
    }
    return easeLinear(t, b, c, d);
}

} // namespace tessaria6::scenes::ui
