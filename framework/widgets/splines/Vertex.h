#pragma once
// A 2D point of a spline. Knots share vertex objects (see SplineVertex), so vertices live in
// shared pointers: `VertexRef`.

#include "framework/widgets/splines/AffineTransformation.h"
#include "framework/widgets/splines/Vec2.h"
#include "platform/gfx/Vector2.h"

#include <memory>
#include <string>
#include <string_view>

namespace zoltra::splines {

class Vertex;
using VertexRef = std::shared_ptr<Vertex>;

class Vertex {
public:
    static constexpr std::string_view TAG = "Vertex";

    float x = 0;
    float y = 0;

    Vertex() = default;
    Vertex(float x, float y) : x(x), y(y) {}
    Vertex(double x, double y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}
    explicit Vertex(const platform::gfx::Vector2& v) : x(v.x), y(v.y) {}

    static VertexRef make(float x, float y) { return std::make_shared<Vertex>(x, y); }

    VertexRef add(float dx, float dy) const { return make(x + dx, y + dy); }
    VertexRef add(const Vertex& other) const { return make(x + other.x, y + other.y); }
    // This minus the argument.
    VertexRef sub(float dx, float dy) const { return make(x - dx, y - dy); }
    VertexRef sub(const Vertex& other) const { return make(x - other.x, y - other.y); }
    VertexRef clone() const { return make(x, y); }
    // The absolute differences per axis (not a length).
    platform::gfx::Vector2 distance(const Vertex& other) const;
    void set(float nx, float ny) {
        x = nx;
        y = ny;
    }
    Vec2 toVec2() const { return {x, y}; }
    platform::gfx::Vector2 toVector2() const { return {x, y}; }
    VertexRef transform(const AffineTransformation& t) const;
    std::string toString() const;
};

// The midpoint of two vertices, in single precision.
Vertex midpoint(const Vertex& a, const Vertex& b);

} // namespace zoltra::splines
