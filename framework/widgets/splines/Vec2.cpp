/*
 * Holds the vector operations that lean on library functions, while the plain arithmetic stays
 * inline in the header.
 */
#include "framework/widgets/splines/Vec2.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <functional>

namespace zoltra::splines {

Vec2 Vec2::abs() const { return {std::fabs(x), std::fabs(y)}; }

Vec2& Vec2::absLocal() {
    x = std::fabs(x);
    y = std::fabs(y);
    return *this;
}

void Vec2::absToOut(const Vec2& a, Vec2& out) { out.set(std::fabs(a.x), std::fabs(a.y)); }

float Vec2::length() const { return std::sqrt(lengthSquared()); }

float Vec2::normalize() {
    const float len = length();
    // The test comes before the division: a zero length would make the inverse infinite and both
    // components NaN.
    if (len < EPSILON) return 0;
    const float inverse = 1.0f / len;
    x *= inverse;
    y *= inverse;
    return len;
}

bool Vec2::isValid() const { return std::isfinite(x) && std::isfinite(y); }

// Taken per axis, so (1, 5) and (3, 2) give (1, 2), which is neither argument.
Vec2 Vec2::min(const Vec2& a, const Vec2& b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Vec2 Vec2::max(const Vec2& a, const Vec2& b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

// The factor makes the order count: (1, 2) and (2, 1) normally hash apart.
std::size_t Vec2::hashCode() const {
    const std::size_t hx = std::hash<float>{}(x);
    return hx * 31 + std::hash<float>{}(y);
}

std::string Vec2::toString() const { return fmt::format("({},{})", x, y); }

} // namespace zoltra::splines
