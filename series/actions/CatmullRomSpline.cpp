/*
 * Walks the inner control points as cubic Hermite segments and hands each sampled point and its
 * unit tangent to a callback. The path and tangent getters each keep one of the two, and the
 * normals are derived from the tangents, so all results share one order and count.
 */
#include "series/actions/CatmullRomSpline.h"

#include <cassert>

namespace tessaria::actions {

// Six control points with numPoints 5 give 3 segments of 6 entries plus the final point, 19 in
// all.
std::size_t CatmullRomSpline::pathSize(std::size_t controlPoints, int numPoints) {
    if (controlPoints < 4) return 0;
    return (controlPoints - 3) * static_cast<std::size_t>(numPoints + 1) + 1;
}

template <class Emit> void CatmullRomSpline::sample(int numPoints, Emit&& emit) const {
    const std::vector<Vector3>& p = controlPoints_;
    const std::size_t n = p.size();
    if (n < 4) return;
    for (std::size_t i = 1; i + 2 < n; ++i) {
        // A point's tangent is half the distance between its two neighbours. It stays unnormalised
        // for the weights below, since its length shapes the curve; only the emitted copy has unit
        // length.
        const Vector3 t1 = (p[i + 1] - p[i - 1]) * 0.5f;
        const Vector3 t2 = (p[i + 2] - p[i]) * 0.5f;
        emit(p[i], t1.nor());
        const float inc = 1.0f / static_cast<float>(numPoints + 1);
        // Sampling starts one step in and stops before t = 1, because the next segment or the
        // final emit supplies the end point. With numPoints 1 the only sample is t = 0.5, where
        // the weights are 0.5, 0.5, 0.125 and -0.125.
        float t = inc;
        for (int k = 0; k < numPoints; ++k) {
            const float t2s = t * t;
            const float t3 = t2s * t;
            // The cubic Hermite weights and their derivatives.
            const float h1 = 2 * t3 - 3 * t2s + 1, h2 = -2 * t3 + 3 * t2s, h3 = t3 - 2 * t2s + t, h4 = t3 - t2s;
            const float d1 = 6 * t2s - 6 * t, d2 = -6 * t2s + 6 * t, d3 = 3 * t2s - 4 * t + 1, d4 = 3 * t2s - 2 * t;
            emit(p[i] * h1 + p[i + 1] * h2 + t1 * h3 + t2 * h4, (p[i] * d1 + p[i + 1] * d2 + t1 * d3 + t2 * d4).nor());
            t += inc;
        }
    }
    emit(p[n - 2], ((p[n - 1] - p[n - 3]) * 0.5f).nor());
}

std::vector<Vector3> CatmullRomSpline::getPath(int numPoints) const {
    std::vector<Vector3> points(pathSize(controlPoints_.size(), numPoints));
    getPath(points, numPoints);
    return points;
}

void CatmullRomSpline::getPath(std::span<Vector3> points, int numPoints) const {
    assert(points.size() == pathSize(controlPoints_.size(), numPoints) && "the path array has the wrong size");
    std::size_t at = 0;
    sample(numPoints, [&](const Vector3& point, const Vector3&) {
        // Where asserts are compiled out, this check keeps a span that is too short from being
        // written past its end.
        if (at < points.size()) points[at] = point;
        ++at;
    });
}

std::vector<Vector3> CatmullRomSpline::getTangents(int numPoints) const {
    std::vector<Vector3> tangents;
    tangents.reserve(pathSize(controlPoints_.size(), numPoints));
    sample(numPoints, [&](const Vector3&, const Vector3& tangent) { tangents.push_back(tangent); });
    return tangents;
}

std::vector<Vector3> CatmullRomSpline::getTangentNormals(int numPoints, const Vector3& up) const {
    std::vector<Vector3> normals = getTangents(numPoints);
    for (Vector3& v : normals) v = v.crs(up).nor();
    return normals;
}

std::vector<Vector3> CatmullRomSpline::getTangentNormals(int numPoints, std::span<const Vector3> ups) const {
    std::vector<Vector3> normals = getTangents(numPoints);
    assert(ups.size() >= normals.size() && "one up vector per path point");
    for (std::size_t i = 0; i < normals.size() && i < ups.size(); ++i) normals[i] = normals[i].crs(ups[i]).nor();
    return normals;
}

// A tangent of (1, 0, 0) becomes (0, -1, 0); the length is unchanged, so nothing is normalised
// again.
std::vector<Vector3> CatmullRomSpline::getTangentNormals2D(int numPoints) const {
    std::vector<Vector3> normals = getTangents(numPoints);
    for (Vector3& v : normals) v = {v.y, -v.x, v.z};
    return normals;
}

} // namespace tessaria::actions
