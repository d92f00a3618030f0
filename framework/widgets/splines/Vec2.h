#pragma once
// A float 2D vector with the usual algebra in three forms: operations that return a new vector,
// `...Local` ones that change this vector and return it, and `...ToOut` ones that write into an
// output vector (so that hot loops need no temporaries).

#include <string>

namespace zoltra::splines {

class Vec2 {
public:
    // Below this length a vector does not normalise.
    static constexpr float EPSILON = 1.1920929e-7f;

    float x = 0;
    float y = 0;

    Vec2() = default;
    Vec2(float x, float y) : x(x), y(y) {}

    Vec2& set(float nx, float ny) {
        x = nx;
        y = ny;
        return *this;
    }
    Vec2& set(const Vec2& v) { return set(v.x, v.y); }
    Vec2& setZero() { return set(0, 0); }

    Vec2 add(const Vec2& v) const { return {x + v.x, y + v.y}; }
    Vec2& addLocal(const Vec2& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    Vec2& addLocal(float px, float py) {
        x += px;
        y += py;
        return *this;
    }
    Vec2 sub(const Vec2& v) const { return {x - v.x, y - v.y}; }
    Vec2& subLocal(const Vec2& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    Vec2 mul(float a) const { return {x * a, y * a}; }
    Vec2& mulLocal(float a) {
        x *= a;
        y *= a;
        return *this;
    }
    Vec2 negate() const { return {-x, -y}; }
    Vec2& negateLocal() {
        x = -x;
        y = -y;
        return *this;
    }
    void negateToOut(Vec2& out) const { out.set(-x, -y); }
    Vec2 abs() const;
    Vec2& absLocal();
    static void absToOut(const Vec2& a, Vec2& out);

    float length() const;
    float lengthSquared() const { return x * x + y * y; }
    // Makes the vector unit length and returns its old length; a vector shorter than EPSILON
    // is left as it is and 0 is returned.
    float normalize();
    // Neither component is NaN or infinite.
    bool isValid() const;

    static float dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }
    static float cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }
    static Vec2 cross(const Vec2& a, float s) { return {s * a.y, -s * a.x}; }
    static Vec2 cross(float s, const Vec2& a) { return {-s * a.y, s * a.x}; }
    static void crossToOut(const Vec2& a, float s, Vec2& out) { out.set(s * a.y, -s * a.x); }
    static void crossToOut(float s, const Vec2& a, Vec2& out) { out.set(-s * a.y, s * a.x); }
    static Vec2 min(const Vec2& a, const Vec2& b);
    static Vec2 max(const Vec2& a, const Vec2& b);
    static void minToOut(const Vec2& a, const Vec2& b, Vec2& out) { out.set(min(a, b)); }
    static void maxToOut(const Vec2& a, const Vec2& b, Vec2& out) { out.set(max(a, b)); }

    Vec2 clone() const { return *this; }
    bool equals(const Vec2& other) const { return x == other.x && y == other.y; }
    bool operator==(const Vec2& other) const { return equals(other); }
    std::size_t hashCode() const;
    std::string toString() const;
};

} // namespace zoltra::splines
