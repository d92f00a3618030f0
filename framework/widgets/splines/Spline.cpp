/*
 * Flattens a cubic spline by repeated halving and hands out its points. Passes read splineVertices
 * and build the next knot list in newArray, then swap the two. Knots are copied with their vertex
 * references, so an original p stays the same object through refine, which getPolygon relies on to
 * spot a closed path.
 */
#include "framework/widgets/splines/Spline.h"

namespace zoltra::splines {

// The tolerance must not be negative: every squared distance would exceed it and the splitting
// would go on.
void Spline::refine(float tolerance) {
    if (tolerance == 0) tolerance = ZERO_TOLERANCE;
    bool done = false;
    while (!done) {
        done = true;
        newArray.clear();
        const std::size_t n = splineVertices.size();
        for (std::size_t i = 0; i + 1 < n; ++i) {
            SplineVertex& a = splineVertices[i];
            SplineVertex& b = splineVertices[i + 1];
            // de Casteljau at t = 0.5
            const Vertex m1 = midpoint(*a.p, *a.cp2);
            const Vertex m2 = midpoint(*a.cp2, *b.cp1);
            const Vertex m3 = midpoint(*b.cp1, *b.p);
            const Vertex m12 = midpoint(m1, m2);
            const Vertex m23 = midpoint(m2, m3);
            const Vertex c = midpoint(m12, m23);
            // Installs new vertices instead of changing the old ones, which other knots or roles
            // may share.
            a.cp2 = std::make_shared<Vertex>(m1);
            b.cp1 = std::make_shared<Vertex>(m3);
            newArray.push_back(a);
            const Vertex h = midpoint(*a.p, *b.p);
            const float dx = h.x - c.x, dy = h.y - c.y;
            // For the control polygon (0,0), (0,4), (4,4), (4,0), c is (2,3) and h is (2,0): the
            // squared distance 9 splits the segment at any tolerance below 9.
            if (dx * dx + dy * dy > tolerance) {
                newArray.emplace_back(std::make_shared<Vertex>(m12), std::make_shared<Vertex>(c),
                                      std::make_shared<Vertex>(m23));
                done = false;
            }
            // Other end knots are added as the start of the next segment, once their cp2 is
            // updated too.
            if (i + 2 == n) newArray.push_back(b);
        }
        splineVertices.swap(newArray);
    }
    newArray.clear();
}

std::vector<VertexRef> Spline::getVertices() const {
    std::vector<VertexRef> vertices;
    vertices.reserve(splineVertices.size());
    for (const SplineVertex& knot : splineVertices) vertices.push_back(knot.p);
    return vertices;
}

std::vector<VertexRef> Spline::getPolygon() const {
    std::vector<VertexRef> vertices = getVertices();
    if (vertices.size() > 1 && vertices.back() == vertices.front()) vertices.pop_back();
    return vertices;
}

void Spline::transfrom(const AffineTransformation& t) {
    for (SplineVertex& knot : splineVertices) knot = knot.transform(t);
}

std::string Spline::toString() const {
    std::string text(TAG);
    text += '{';
    for (const SplineVertex& knot : splineVertices) text += knot.toString();
    text += '}';
    return text;
}

} // namespace zoltra::splines
