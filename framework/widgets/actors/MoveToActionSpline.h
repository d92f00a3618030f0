#pragma once
// Moves an actor along a curve: a two-knot Bézier spline from a start point to an end point
// with two control points, refined with tolerance 0.1; the actor stands on the polygon point that
// matches the progress (no interpolation between points; progress 1 is the end point). Without a
// spline the move is a straight line.
//
// Holds: MoveToActionSplineNoPerturbation, MoveToActionSpline (which shakes every point by its
// own offset drawn in [-5, 5) per coordinate).

#include "framework/widgets/splines/Spline.h"
#include "platform/core/Random.h"
#include "platform/scene/Action.h"
#include "platform/scene/Actions.h"

#include <array>
#include <optional>

namespace zoltra::actors {

class MoveToActionSplineNoPerturbation : public platform::scene::TemporalAction {
public:
    static constexpr float REFINE_TOLERANCE = 0.1f;

    // points: start x, y, end x, y, first control x, y, second control x, y.
    static platform::scene::Pooled<MoveToActionSplineNoPerturbation>
    moveToSpline(const platform::scene::Actions& actions, const std::array<float, 8>& points, float duration,
                 platform::scene::Interpolation interpolation = platform::scene::Interpolation::linear);
    // Walks a given spline as it is (not refined again).
    static platform::scene::Pooled<MoveToActionSplineNoPerturbation>
    moveToSplineFull(const platform::scene::Actions& actions, splines::Spline spline, float duration,
                     platform::scene::Interpolation interpolation = platform::scene::Interpolation::linear);

    void setStart(float x, float y) {
        startX = x;
        startY = y;
    }
    void setPosition(float x, float y) {
        endX = x;
        endY = y;
    }
    void setX(float x) { endX = x; }
    void setY(float y) { endY = y; }
    float getX() const { return endX; }
    float getY() const { return endY; }
    // Knot 1: cp1 (0, 0), p the start, cp2 the first control; knot 2: cp1 the second control,
    // p the end, cp2 (0, 0); then the spline is made and refined.
    void setSpline(float c1x, float c1y, float c2x, float c2y);
    void generateSpline();
    const std::optional<splines::Spline>& getSpline() const { return s; }
    void reset() override;

protected:
    void begin() override;
    void update(float percent) override;
    // The offset added to a spline point (none here).
    virtual platform::gfx::Vector2 perturbation() { return {0, 0}; }

    template <class T> static platform::scene::Pooled<T> make(const platform::scene::Actions& actions,
                                                              const std::array<float, 8>& points, float duration,
                                                              platform::scene::Interpolation interpolation);

private:
    float startX = 0, startY = 0, endX = 0, endY = 0;
    float c1x = 0, c1y = 0, c2x = 0, c2y = 0;
    std::optional<splines::Spline> s;
    std::vector<splines::VertexRef> points;
};

class MoveToActionSpline : public MoveToActionSplineNoPerturbation {
public:
    // `random` is the display's source; it outlives the action.
    static platform::scene::Pooled<MoveToActionSpline>
    moveToSpline(const platform::scene::Actions& actions, const std::array<float, 8>& points, float duration,
                 platform::Random& random,
                 platform::scene::Interpolation interpolation = platform::scene::Interpolation::linear);

    void setRandom(platform::Random& source) { random = &source; }
    void reset() override;

protected:
    platform::gfx::Vector2 perturbation() override;

private:
    platform::Random* random = nullptr;
};

template <class T>
platform::scene::Pooled<T> MoveToActionSplineNoPerturbation::make(const platform::scene::Actions& actions,
                                                                  const std::array<float, 8>& p, float duration,
                                                                  platform::scene::Interpolation interpolation) {
    platform::scene::Pooled<T> action = actions.timed<T>(duration, interpolation);
    action->setStart(p[0], p[1]);
    action->setPosition(p[2], p[3]);
    action->setSpline(p[4], p[5], p[6], p[7]);
    return action;
}

} // namespace zoltra::actors
