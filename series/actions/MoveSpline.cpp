/*
 * Builds a fresh six-point spline for each flight and samples it once in begin, so update only has
 * to look up and blend neighbouring path points. The two outer control points stay fixed, while
 * begin overwrites the four inner ones with the start, two random high points and the destination.
 * The random source and destination must therefore be set before the flight begins.
 */
#include "series/actions/MoveSpline.h"

#include <algorithm>
#include <cassert>

namespace tessaria::actions {
namespace {

// The outer points bend the departure and the arrival; the inner ones are set per flight.
constexpr Vector3 DEPARTURE_BEND{500, -100, 0};
constexpr Vector3 ARRIVAL_BEND{300, 700, 0};
// Four entries between the two bends give the spline the six points that begin addresses by index.
constexpr Vector3 PLACEHOLDERS[] = {{0, 600, 0}, {912, 1000, 0}, {312, 500, 0}, {1970, 600, 0}};

// The first high point lies this high, the second this far below it, both anywhere across.
constexpr float HIGH_BASE = 800, HIGH_SPAN = 220;
constexpr float DROP_BASE = 100, DROP_SPAN = 400;
constexpr float ACROSS_BASE = 100, ACROSS_SPAN = 1720;

} // namespace

platform::scene::Pooled<MoveSpline> MoveSpline::moveTo(const platform::scene::Actions& actions,
                                                       platform::Random& random, float x, float y, float duration,
                                                       platform::scene::Interpolation interpolation) {
    auto action = actions.timed<MoveSpline>(duration, interpolation);
    action->setRandom(random);
    action->setPosition(x, y);
    return action;
}

void MoveSpline::createPath() {
    spline_ = CatmullRomSpline();
    spline_.add(DEPARTURE_BEND);
    for (const Vector3& point : PLACEHOLDERS) spline_.add(point);
    spline_.add(ARRIVAL_BEND);
    path_.fill(Vector3{});
}

void MoveSpline::begin() {
    assert(random_ && "a flight needs its random source");
    if (const platform::scene::Actor* target = getTarget()) {
        startX_ = target->getX();
        startY_ = target->getY();
    }
    float draws[4] = {0, 0, 0, 0};
    if (random_)
        for (float& draw : draws) draw = random_->nextFloat();
    // Draws of 0.5 and 0.5 put the first high point at 910 and the second 300 lower, at 610.
    const float high = HIGH_BASE + HIGH_SPAN * draws[0];
    const float drop = DROP_BASE + DROP_SPAN * draws[1];
    std::vector<Vector3>& points = spline_.getControlPoints();
    points[1] = {startX_, startY_, 0};
    points[2] = {ACROSS_BASE + ACROSS_SPAN * draws[2], high, 0};
    points[3] = {ACROSS_BASE + ACROSS_SPAN * draws[3], high - drop, 0};
    points[4] = {endX_, endY_, 0};
    // The array length must match the spline's count for SAMPLES: (6 - 3) * (5 + 1) + 1 = 19. A
    // change to either constant has to keep that equality.
    spline_.getPath(path_, SAMPLES);
}

void MoveSpline::update(float percent) {
    platform::scene::Actor* target = getTarget();
    if (!target) return;
    const int last = static_cast<int>(PATH_POINTS) - 1;
    // At percent 0.75, f is 13.5, so the actor stands halfway between entries 13 and 14. At 1 both
    // indices are 18 and the actor lands exactly on the destination; larger values stay there too.
    const float f = static_cast<float>(last) * percent;
    const int i = std::clamp(static_cast<int>(f), 0, last);
    const float frac = f - static_cast<float>(i);
    const int j = std::min(i + 1, last);
    const Vector3& a = path_[static_cast<std::size_t>(i)];
    const Vector3& b = path_[static_cast<std::size_t>(j)];
    target->setPosition(a.x + (b.x - a.x) * frac, a.y + (b.y - a.y) * frac);
}

} // namespace tessaria::actions
