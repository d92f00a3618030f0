/*
 * Builds, transforms and prints a knot: a path point p with the control vertices cp1 before it and
 * cp2 after it. Constructors from numbers make three separate vertices, while those from
 * references keep the given objects.
 */
#include "framework/widgets/splines/SplineVertex.h"

#include <fmt/format.h>

namespace zoltra::splines {

SplineVertex::SplineVertex(float x, float y)
    : cp1(Vertex::make(x, y)), p(Vertex::make(x, y)), cp2(Vertex::make(x, y)) {}

SplineVertex::SplineVertex(float cp1x, float cp1y, float px, float py, float cp2x, float cp2y) {
    construct(cp1x, cp1y, px, py, cp2x, cp2y);
}

// All three roles share one vertex. Members initialise in declaration order, so cp2, which moves v
// away, must stay declared after the other two.
SplineVertex::SplineVertex(VertexRef v) : cp1(v), p(v), cp2(std::move(v)) {}

SplineVertex::SplineVertex(VertexRef c1, VertexRef point, VertexRef c2)
    : cp1(std::move(c1)), p(std::move(point)), cp2(std::move(c2)) {}

void SplineVertex::construct(float cp1x, float cp1y, float px, float py, float cp2x, float cp2y) {
    cp1 = Vertex::make(cp1x, cp1y);
    p = Vertex::make(px, py);
    cp2 = Vertex::make(cp2x, cp2y);
}

void SplineVertex::construct(VertexRef c1, VertexRef point, VertexRef c2) {
    cp1 = std::move(c1);
    p = std::move(point);
    cp2 = std::move(c2);
}

// Each role is transformed on its own, so a shared vertex is transformed once per role.
SplineVertex SplineVertex::transform(const AffineTransformation& t) const {
    return SplineVertex(cp1->transform(t), p->transform(t), cp2->transform(t));
}

std::string SplineVertex::toString() const {
    return fmt::format("[{} {} {}]", cp1->toString(), p->toString(), cp2->toString());
}

} // namespace zoltra::splines
