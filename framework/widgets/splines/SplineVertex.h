#pragma once
// One knot of a cubic Bézier spline: the point the curve passes through and its two handles.
// The three fields are shared vertices: several fields, and several knots, may hold one object,
// and moving it moves them all.

#include "framework/widgets/splines/Vertex.h"

#include <string>

namespace zoltra::splines {

class SplineVertex {
public:
    VertexRef cp1; // incoming handle (towards the previous knot)
    VertexRef p;   // the point on the curve
    VertexRef cp2; // outgoing handle (towards the next knot)

    // Three distinct vertices, all at (x, y).
    SplineVertex(float x, float y);
    SplineVertex(float cp1x, float cp1y, float px, float py, float cp2x, float cp2y);
    // cp1, p and cp2 are all `v` itself: a knot without handles.
    explicit SplineVertex(VertexRef v);
    SplineVertex(VertexRef cp1, VertexRef p, VertexRef cp2);

    void construct(float cp1x, float cp1y, float px, float py, float cp2x, float cp2y);
    void construct(VertexRef cp1, VertexRef p, VertexRef cp2);

    // A knot without handles at p moved by the offset.
    SplineVertex add(float dx, float dy) const { return SplineVertex(p->add(dx, dy)); }
    SplineVertex add(const Vertex& v) const { return SplineVertex(p->add(v)); }
    SplineVertex transform(const AffineTransformation& t) const;
    std::string toString() const;
};

} // namespace zoltra::splines
