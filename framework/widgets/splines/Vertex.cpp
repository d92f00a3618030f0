/*
 * Measures, maps and prints vertices; results are new values, so knots sharing a vertex stay put.
 */
#include "framework/widgets/splines/Vertex.h"

#include <cmath>
#include <fmt/format.h>

namespace zoltra::splines {

platform::gfx::Vector2 Vertex::distance(const Vertex& other) const {
    // (1, 5) and (4, 1) give (3, 4), not the length 5.
    return {std::fabs(x - other.x), std::fabs(y - other.y)};
}

VertexRef Vertex::transform(const AffineTransformation& t) const {
    Coordinate mapped;
    t.transform(Coordinate(x, y, Coordinate::NULL_ORDINATE), mapped);
    return std::make_shared<Vertex>(mapped.x, mapped.y);
}

std::string Vertex::toString() const { return fmt::format("{}({}, {})", TAG, x, y); }

Vertex midpoint(const Vertex& a, const Vertex& b) { return {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f}; }

} // namespace zoltra::splines
