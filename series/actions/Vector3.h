#pragma once
// A 3D float vector, as the board's flight curves sample it (z stays 0 on the board screen).

#include <cmath>

namespace tessaria::actions {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3 operator+(const Vector3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vector3 operator-(const Vector3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3&) const = default;

    float len() const { return std::sqrt(x * x + y * y + z * z); }
    // This vector at length 1; the zero vector stays zero.
    Vector3 nor() const {
        const float length = len();
        return length == 0 ? *this : Vector3{x / length, y / length, z / length};
    }
    constexpr Vector3 crs(const Vector3& v) const { return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x}; }
};

} // namespace tessaria::actions
