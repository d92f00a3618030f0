/*
 * Steps an actor through the vertices of a spline as time passes. The factories take a timed
 * action and fill it, either building a curve from two handles or taking a finished spline; both
 * ways end in useSpline, which stores the curve with its vertex list. update then reads only that
 * list, falling back to the start and end fields when there is none.
 */
#include "series/actions/MoveToActionSplineNoPerturbation.h"

#include <algorithm>
#include <cassert>

namespace tessaria::actions {

using platform::scene::Actor;
using platform::scene::Pooled;
using zoltra::splines::Spline;
using zoltra::splines::SplineVertex;
using zoltra::splines::Vertex;

Pooled<MoveToActionSplineNoPerturbation> MoveToActionSplineNoPerturbation::moveToSpline(
    const platform::scene::Actions& actions, std::span<const float> points, float duration,
    platform::scene::Interpolation interpolation) {
    assert(points.size() >= 8 && "a spline move needs start, end and two handles");
    auto action = actions.timed<MoveToActionSplineNoPerturbation>(duration, interpolation);
    if (points.size() < 8) return action;
    // Start and end must be set before setSpline, which reads them as the knots' positions.
    action->setStart(points[0], points[1]);
    action->setPosition(points[2], points[3]);
    action->setSpline(points[4], points[5], points[6], points[7]);
    return action;
}

Pooled<MoveToActionSplineNoPerturbation> MoveToActionSplineNoPerturbation::moveToSplineFull(
    const platform::scene::Actions& actions, Spline spline, float duration, platform::scene::Interpolation interpolation) {
    auto action = actions.timed<MoveToActionSplineNoPerturbation>(duration, interpolation);
    action->useSpline(std::move(spline));
    return action;
}

void MoveToActionSplineNoPerturbation::setSpline(float c1x, float c1y, float c2x, float c2y) {
    // The outer handles, before the first knot and after the last, shape no part of the curve, so
    // zeros do.
    generateSpline(SplineVertex(Vertex::make(0, 0), Vertex::make(startX_, startY_), Vertex::make(c1x, c1y)),
                   SplineVertex(Vertex::make(c2x, c2y), Vertex::make(endX_, endY_), Vertex::make(0, 0)));
}

void MoveToActionSplineNoPerturbation::generateSpline(SplineVertex knot1, SplineVertex knot2) {
    Spline spline({std::move(knot1), std::move(knot2)});
    spline.refine(TOLERANCE);
    useSpline(std::move(spline));
}

void MoveToActionSplineNoPerturbation::useSpline(Spline spline) {
    s_ = std::move(spline);
    // Fetched once here, so update need not ask the spline on each frame.
    vertices_ = s_->getVertices();
}

void MoveToActionSplineNoPerturbation::reset() {
    TemporalAction::reset();
    startX_ = startY_ = endX_ = endY_ = 0;
    s_.reset();
    vertices_.clear();
}

void MoveToActionSplineNoPerturbation::begin() {
    if (const Actor* target = getTarget()) {
        // Only the straight move uses this start; a spline keeps the vertices it was built with,
        // wherever the actor stands.
        startX_ = target->getX();
        startY_ = target->getY();
    }
}

void MoveToActionSplineNoPerturbation::update(float percent) {
    Actor* target = getTarget();
    if (!target) return;
    if (!s_ || vertices_.empty()) {
        target->setPosition(platform::scene::lerpExact(startX_, endX_, percent),
                            platform::scene::lerpExact(startY_, endY_, percent));
        return;
    }
    const std::size_t last = vertices_.size() - 1;
    // Eases that swing below 0 or overshoot 1 hold on the end vertices (a negative index would
    // not convert to an unsigned one).
    const float at = std::clamp(static_cast<float>(last) * percent, 0.0f, static_cast<float>(last));
    // The cast drops the fraction: with 5 vertices last is 4, so percent 0.6 gives 2.4 and vertex
    // 2. The final vertex is reached only at percent 1.
    const auto k = std::min(last, static_cast<std::size_t>(at));
    target->setPosition(vertices_[k]->x, vertices_[k]->y);
}

} // namespace tessaria::actions
