#pragma once
// A cubic Bézier spline: knots in path order; between knots k and k+1 the curve has the control
// polygon (k.p, k.cp2, (k+1).cp1, (k+1).p). `refine` turns it into a dense polygon by adaptive
// midpoint subdivision; `getVertices` then lists the polygon's points.

#include "framework/widgets/splines/SplineVertex.h"

#include <string>
#include <string_view>
#include <vector>

namespace zoltra::splines {

class Spline {
public:
    static constexpr std::string_view TAG = "Spline";
    // What a tolerance of exactly 0 stands for.
    static constexpr float ZERO_TOLERANCE = 0.01f;

    std::vector<SplineVertex> splineVertices;

    Spline() = default;
    explicit Spline(std::vector<SplineVertex> knots) : splineVertices(std::move(knots)) {}

    void addPoint(SplineVertex knot) { splineVertices.push_back(std::move(knot)); }
    // Needs at least one knot.
    const SplineVertex& getFirst() const { return splineVertices.front(); }
    std::size_t size() const { return splineVertices.size(); }

    // Splits every segment at its parameter midpoint until each curve midpoint lies within
    // `tolerance` (a squared distance in path units) of its chord's midpoint. A spline of fewer
    // than two knots is left with none.
    void refine(float tolerance);

    // The `p` vertex of every knot, in order (the same objects).
    std::vector<VertexRef> getVertices() const;
    // getVertices without a closing point that repeats the first (same object).
    std::vector<VertexRef> getPolygon() const;
    // Replaces every knot by its transformed copy.
    void transfrom(const AffineTransformation& t);
    std::string toString() const;

private:
    std::vector<SplineVertex> newArray;
};

} // namespace zoltra::splines
