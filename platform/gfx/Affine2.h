#pragma once
// A 2D affine transform (rotation, scale, shear, translation) as the top two rows of a 3x3
// matrix:  | m00 m01 m02 |
//          | m10 m11 m12 |   x' = m00 x + m01 y + m02,  y' = m10 x + m11 y + m12.
// Cameras, group transforms and the sprite batch's transform all use it; the batch applies the
// transform on the CPU, so changing it never costs a draw call.

#include "platform/gfx/Vector2.h"

#include <cmath>
#include <numbers>

namespace platform::gfx {

struct Affine2 {
    float m00 = 1, m01 = 0, m02 = 0;
    float m10 = 0, m11 = 1, m12 = 0;

    static constexpr Affine2 identity() { return {}; }
    static constexpr Affine2 translation(float x, float y) { return {1, 0, x, 0, 1, y}; }
    static constexpr Affine2 scaling(float sx, float sy) { return {sx, 0, 0, 0, sy, 0}; }
    static Affine2 rotation(float degrees) {
        const float r = degrees * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(r), s = std::sin(r);
        return {c, -s, 0, s, c, 0};
    }
    // translate(x, y) * rotate(degrees) * scale(sx, sy): the usual actor transform.
    static Affine2 trs(float x, float y, float degrees, float sx, float sy) {
        Affine2 a = rotation(degrees);
        a.m00 *= sx; a.m10 *= sx;
        a.m01 *= sy; a.m11 *= sy;
        a.m02 = x; a.m12 = y;
        return a;
    }

    // this * o: applies o first, then this.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {m00 * o.m00 + m01 * o.m10, m00 * o.m01 + m01 * o.m11, m00 * o.m02 + m01 * o.m12 + m02,
                m10 * o.m00 + m11 * o.m10, m10 * o.m01 + m11 * o.m11, m10 * o.m02 + m11 * o.m12 + m12};
    }
    constexpr Vector2 apply(Vector2 p) const { return {m00 * p.x + m01 * p.y + m02, m10 * p.x + m11 * p.y + m12}; }
    constexpr Vector2 apply(float x, float y) const { return {m00 * x + m01 * y + m02, m10 * x + m11 * y + m12}; }
    constexpr float determinant() const { return m00 * m11 - m01 * m10; }
    // The inverse; a singular transform (determinant 0) gives the identity.
    constexpr Affine2 inverse() const {
        const float det = determinant();
        if (det == 0) return {};
        const float inv = 1.0f / det;
        return {m11 * inv, -m01 * inv, (m01 * m12 - m11 * m02) * inv,
                -m10 * inv, m00 * inv, (m10 * m02 - m00 * m12) * inv};
    }
    constexpr bool isIdentity() const { return *this == Affine2{}; }
    constexpr bool operator==(const Affine2&) const = default;
};

} // namespace platform::gfx
