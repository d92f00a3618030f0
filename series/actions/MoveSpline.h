#pragma once
// Flies an actor from where it stands to a destination along a swooping curve that differs on
// every flight: up from the start to a random high point, down a little to a second one, and
// down to the destination. The flight's four random numbers come from the display's source, so
// an animation never changes a seeded game.
//
//   actor.addAction(MoveSpline::moveTo(stage.actions(), random.display, 725, 320, 2.3f,
//                                      Interpolation::pow2));

#include "platform/core/Random.h"
#include "platform/scene/Actions.h"
#include "series/actions/CatmullRomSpline.h"

#include <array>

namespace tessaria::actions {

class MoveSpline : public platform::scene::TemporalAction {
public:
    static constexpr int CONTROL_POINTS = 6;
    // Points sampled between two control points, and the length of the flight path.
    static constexpr int SAMPLES = 5;
    static constexpr std::size_t PATH_POINTS = 19;

    MoveSpline() { createPath(); }
    explicit MoveSpline(float duration) : MoveSpline() { setDuration(duration); }
    MoveSpline(float duration, platform::scene::Interpolation interpolation) : MoveSpline(duration) {
        setInterpolation(interpolation);
    }

    // A flight from the pools to (x, y), the actor's lower-left corner ending there.
    static platform::scene::Pooled<MoveSpline> moveTo(
        const platform::scene::Actions& actions, platform::Random& random, float x, float y, float duration,
        platform::scene::Interpolation interpolation = platform::scene::Interpolation::linear);

    virtual float getX() const { return endX_; }
    virtual float getY() const { return endY_; }
    virtual void setPosition(float x, float y) {
        endX_ = x;
        endY_ = y;
    }
    virtual void setX(float x) { endX_ = x; }
    virtual void setY(float y) { endY_ = y; }
    // Where the flight's random numbers come from (the display's source); needed before it begins.
    void setRandom(platform::Random& random) { random_ = &random; }

    const CatmullRomSpline& getSpline() const { return spline_; }
    // The path of the current flight, from the start to the destination.
    const std::array<Vector3, PATH_POINTS>& getPath() const { return path_; }
    float getStartX() const { return startX_; }
    float getStartY() const { return startY_; }

protected:
    virtual void createPath();
    void begin() override;
    void update(float percent) override;

private:
    CatmullRomSpline spline_;
    std::array<Vector3, PATH_POINTS> path_{};
    platform::Random* random_ = nullptr;
    float startX_ = 0;
    float startY_ = 0;
    float endX_ = 0;
    float endY_ = 0;
};

} // namespace tessaria::actions
