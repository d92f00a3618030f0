/*
 * Runs the ordinary spline flight and, after each step, passes both actors to a replaceable
 * function that places the linked one. The moveTo overloads build on one another: the shortest
 * supplies linear interpolation, and the longest adds a positioning method to an action that is
 * already set up.
 */
#include "series/actions/MoveSplineLinked.h"

#include "platform/gfx/Align.h"

#include <cassert>

namespace tessaria::actions {

using platform::scene::Actor;
using platform::scene::Interpolation;
using platform::scene::Pooled;

void MoveSplineLinked::defaultPositioningMethod(Actor& flying, Actor& linked) {
    linked.setPosition(flying.getX(), flying.getY());
}

// The cell grows from the flying actor's lower-left corner, so its centre lies half the scaled
// size away: about (66, 57) at scale 1 and (33, 28.5) at scale 0.5.
void MoveSplineLinked::centerToHexagonPositioningMethod(Actor& flying, Actor& linked) {
    linked.setPosition(flying.getX() + flying.getScaleX() * CELL_WIDTH * 0.5f,
                       flying.getY() + flying.getScaleY() * CELL_HEIGHT * 0.5f, platform::gfx::Align::center);
}

Pooled<MoveSplineLinked> MoveSplineLinked::moveTo(const platform::scene::Actions& actions, platform::Random& random,
                                                  float x, float y, float duration, Interpolation interpolation,
                                                  Actor& linkedActor, PositioningMethod positioningMethod) {
    auto action = moveTo(actions, random, x, y, duration, interpolation, linkedActor);
    // Set last, this replaces whatever method the action object already held.
    action->setPositioningMethod(std::move(positioningMethod));
    return action;
}

Pooled<MoveSplineLinked> MoveSplineLinked::moveTo(const platform::scene::Actions& actions, platform::Random& random,
                                                  float x, float y, float duration, Interpolation interpolation,
                                                  Actor& linkedActor) {
    auto action = actions.timed<MoveSplineLinked>(duration, interpolation);
    action->setRandom(random);
    action->setPosition(x, y);
    action->setLinkedActor(&linkedActor);
    return action;
}

Pooled<MoveSplineLinked> MoveSplineLinked::moveTo(const platform::scene::Actions& actions, platform::Random& random,
                                                  float x, float y, float duration, Actor& linkedActor) {
    return moveTo(actions, random, x, y, duration, Interpolation::linear, linkedActor);
}

// Clearing the pointer keeps an idle pooled action from holding on to an actor that may be gone by
// its next use.
void MoveSplineLinked::reset() {
    MoveSpline::reset();
    linkedActor_ = nullptr;
    positioningMethod_ = &MoveSplineLinked::defaultPositioningMethod;
}

void MoveSplineLinked::update(float percent) {
    // The base step comes first so that the linked actor is placed from this step's position, not
    // the previous one.
    MoveSpline::update(percent);
    Actor* flying = getTarget();
    assert(linkedActor_ && "a linked flight needs its linked actor");
    // An empty positioning method is allowed and leaves the linked actor where it is.
    if (flying && linkedActor_ && positioningMethod_) positioningMethod_(*flying, *linkedActor_);
}

} // namespace tessaria::actions
