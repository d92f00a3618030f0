/*
 * Turns the progress of a timed action into a position: an index into a list of spline points
 * built beforehand, or a linear mix of start and end when no spline is set. The factories fill in
 * the geometry before the action runs, so update does no curve arithmetic. The subclass differs in
 * the offset it adds to the chosen point, and reset wipes the geometry because the actions are
 * pooled.
 */
#include "framework/widgets/actors/MoveToActionSpline.h"

#include "platform/scene/Actor.h"

#include <cmath>

namespace zoltra::actors {

using platform::scene::Pooled;
using splines::SplineVertex;
using splines::Vertex;

Pooled<MoveToActionSplineNoPerturbation>
MoveToActionSplineNoPerturbation::moveToSpline(const platform::scene::Actions& actions, const std::array<float, 8>& p,
                                               float duration, platform::scene::Interpolation interpolation) {
    return make<MoveToActionSplineNoPerturbation>(actions, p, duration, interpolation);
}

Pooled<MoveToActionSplineNoPerturbation>
MoveToActionSplineNoPerturbation::moveToSplineFull(const platform::scene::Actions& actions, splines::Spline spline,
                                                   float duration, platform::scene::Interpolation interpolation) {
    auto action = actions.timed<MoveToActionSplineNoPerturbation>(duration, interpolation);
    action->s = std::move(spline);
    // The spline's own points are walked; the start, end and control fields are not filled from
    // it.
    action->points = action->s->getVertices();
    return action;
}

void MoveToActionSplineNoPerturbation::setSpline(float x1, float y1, float x2, float y2) {
    c1x = x1;
    c1y = y1;
    c2x = x2;
    c2y = y2;
    generateSpline();
}

void MoveToActionSplineNoPerturbation::generateSpline() {
    splines::Spline spline;
    // Two knots make one segment, shaped by the first knot's cp2 and the second's cp1, so the
    // outer handles stay (0, 0).
    spline.addPoint(SplineVertex(Vertex::make(0, 0), Vertex::make(startX, startY), Vertex::make(c1x, c1y)));
    spline.addPoint(SplineVertex(Vertex::make(c2x, c2y), Vertex::make(endX, endY), Vertex::make(0, 0)));
    spline.refine(REFINE_TOLERANCE);
    // Read after refine, so the walk gets the refined points, and before the move gives the local
    // spline away.
    points = spline.getVertices();
    s = std::move(spline);
}

void MoveToActionSplineNoPerturbation::begin() {
    platform::scene::Actor* target = getTarget();
    if (target == nullptr) return;
    // This start serves the straight line and a later generateSpline; points already built keep
    // the start they were made with.
    startX = target->getX();
    startY = target->getY();
}

void MoveToActionSplineNoPerturbation::update(float percent) {
    platform::scene::Actor* target = getTarget();
    if (target == nullptr) return;
    if (s && !points.empty()) {
        // An easing may run below 0 or beyond 1: the walk holds the first or the last point then.
        const std::size_t last = points.size() - 1;
        const float at = static_cast<float>(last) * percent;
        // With 11 points, last is 10: progress 0.37 gives 3.7 and so point 3, and 1 gives point
        // 10. The negated test also sends a NaN to point 0.
        const std::size_t index =
            !(at > 0) ? 0 : at >= static_cast<float>(last) ? last : static_cast<std::size_t>(at);
        const platform::gfx::Vector2 shake = perturbation();
        target->setPosition(points[index]->x + shake.x, points[index]->y + shake.y);
        return;
    }
    target->setPosition(platform::scene::lerpExact(startX, endX, percent),
                        platform::scene::lerpExact(startY, endY, percent));
}

void MoveToActionSplineNoPerturbation::reset() {
    TemporalAction::reset();
    startX = startY = endX = endY = 0;
    c1x = c1y = c2x = c2y = 0;
    s.reset();
    points.clear();
}

Pooled<MoveToActionSpline> MoveToActionSpline::moveToSpline(const platform::scene::Actions& actions,
                                                            const std::array<float, 8>& p, float duration,
                                                            platform::Random& source,
                                                            platform::scene::Interpolation interpolation) {
    auto action = make<MoveToActionSpline>(actions, p, duration, interpolation);
    action->setRandom(source);
    return action;
}

platform::gfx::Vector2 MoveToActionSpline::perturbation() {
    if (random == nullptr) return {0, 0};
    // A draw of 0.75 gives 2.5 and one of 0.2 gives -3. Each update on a spline takes two numbers
    // from the source, x first.
    const float dx = random->nextFloat() * 10.0f - 5.0f;
    const float dy = random->nextFloat() * 10.0f - 5.0f;
    return {dx, dy};
}

void MoveToActionSpline::reset() {
    MoveToActionSplineNoPerturbation::reset();
    random = nullptr;
}

} // namespace zoltra::actors
