#pragma once
// Moves an actor along a two-knot cubic Bezier spline, from vertex to vertex of its refined
// polygon without easing between them; without a spline, in a straight line.

#include "framework/widgets/splines/Spline.h"
#include "platform/scene/Actions.h"

#include <optional>
#include <span>
#include <vector>

namespace tessaria::actions {

class MoveToActionSplineNoPerturbation : public platform::scene::TemporalAction {
public:
    // Refinement tolerance of the splines it builds (a squared distance).
    static constexpr float TOLERANCE = 0.1f;

    // points: start x, y, end x, y, first control x, y, second control x, y (at least eight).
    static platform::scene::Pooled<MoveToActionSplineNoPerturbation> moveToSpline(
        const platform::scene::Actions& actions, std::span<const float> points, float duration,
        platform::scene::Interpolation interpolation = platform::scene::Interpolation::linear);
    // Moves along the given spline as it is, unrefined.
    static platform::scene::Pooled<MoveToActionSplineNoPerturbation> moveToSplineFull(
        const platform::scene::Actions& actions, zoltra::splines::Spline spline, float duration,
        platform::scene::Interpolation interpolation = platform::scene::Interpolation::linear);

    virtual float getX() const { return endX_; }
    virtual float getY() const { return endY_; }
    virtual void setPosition(float x, float y) {
        endX_ = x;
        endY_ = y;
    }
    // The spline from the start to the end with the two handles given, refined.
    virtual void setSpline(float c1x, float c1y, float c2x, float c2y);
    virtual void setStart(float x, float y) {
        startX_ = x;
        startY_ = y;
    }
    virtual void setX(float x) { endX_ = x; }
    virtual void setY(float y) { endY_ = y; }
    void generateSpline(zoltra::splines::SplineVertex knot1, zoltra::splines::SplineVertex knot2);

    const std::optional<zoltra::splines::Spline>& getSpline() const { return s_; }

    // Back in its pool the action drops its spline, so that a move taken from the pool without
    // one goes straight instead of along the previous move's curve.
    void reset() override;

protected:
    void begin() override;
    void update(float percent) override;

private:
    void useSpline(zoltra::splines::Spline spline);

    float startX_ = 0;
    float startY_ = 0;
    float endX_ = 0;
    float endY_ = 0;
    std::optional<zoltra::splines::Spline> s_;
    std::vector<zoltra::splines::VertexRef> vertices_;
};

} // namespace tessaria::actions
