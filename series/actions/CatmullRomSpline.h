#pragma once
// A Catmull-Rom curve through its control points: the path runs through every point but the
// first and the last, which only shape the tangents at the two ends. Sampling puts `numPoints`
// points between two control points.

#include "series/actions/Vector3.h"

#include <cstddef>
#include <span>
#include <vector>

namespace tessaria::actions {

class CatmullRomSpline {
public:
    void add(const Vector3& point) { controlPoints_.push_back(point); }
    std::vector<Vector3>& getControlPoints() { return controlPoints_; }
    const std::vector<Vector3>& getControlPoints() const { return controlPoints_; }

    // The points of a path of `controlPoints` points sampled with `numPoints` (0 below four points).
    static std::size_t pathSize(std::size_t controlPoints, int numPoints);

    // The sampled path; empty with fewer than four control points.
    std::vector<Vector3> getPath(int numPoints) const;
    // The same points written into `points`, which must hold exactly `pathSize` entries.
    void getPath(std::span<Vector3> points, int numPoints) const;
    // The unit tangent at every point of the path, same count and order.
    std::vector<Vector3> getTangents(int numPoints) const;
    // Every tangent crossed with `up`, normalised.
    std::vector<Vector3> getTangentNormals(int numPoints, const Vector3& up) const;
    // The same with one up vector per path point.
    std::vector<Vector3> getTangentNormals(int numPoints, std::span<const Vector3> ups) const;
    // Every tangent turned a quarter turn clockwise in the plane: (ty, -tx, tz).
    std::vector<Vector3> getTangentNormals2D(int numPoints) const;

private:
    // Calls emit(point, unit tangent) for every point of the path, in order.
    template <class Emit> void sample(int numPoints, Emit&& emit) const;

    std::vector<Vector3> controlPoints_;
};

} // namespace tessaria::actions
