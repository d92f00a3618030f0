/*
 * Float arithmetic on an x and y pair: the plain operators return a new vector, while set and the
 * compound ones change this one and return it for chaining.
 */
#pragma once
// A 2D point or direction in world units, by value.

#include <cmath>

namespace platform::gfx {

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    constexpr Vector2& set(float nx, float ny) { x = nx; y = ny; return *this; }
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares exactly, without a tolerance, so results reached by different roundings may differ.
    constexpr bool operator==(const Vector2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, which is enough for comparing lengths: (3, 4) gives 25, where
    // length() gives 5.
    constexpr float length2() const { return x * x + y * y; }
    constexpr float dot(Vector2 o) const { return x * o.x + y * o.y; }
    float distance(Vector2 o) const { return (*this - o).length(); }
};

} // namespace platform::gfx
