#pragma once
// The flight of `MoveSpline` with a second actor glued to the flying one: after every step the
// positioning method places the linked actor from the flying one. The board decorations fly a
// scale to the goal panel with it, a second actor centred on the flying one.

#include "series/actions/MoveSpline.h"

#include <functional>

namespace tessaria::actions {

class MoveSplineLinked : public MoveSpline {
public:
    using PositioningMethod = std::function<void(platform::scene::Actor& flying, platform::scene::Actor& linked)>;

    // The size of a board cell view in stage units.
    static constexpr float CELL_WIDTH = 131.99798583984375f;
    static constexpr float CELL_HEIGHT = 113.99153900146484f;

    // The linked actor's lower-left corner where the flying actor's is.
    static void defaultPositioningMethod(platform::scene::Actor& flying, platform::scene::Actor& linked);
    // The linked actor centred on a cell-sized box standing where the flying actor stands, grown
    // with its scale.
    static void centerToHexagonPositioningMethod(platform::scene::Actor& flying, platform::scene::Actor& linked);

    MoveSplineLinked() = default;
    using MoveSpline::MoveSpline;

    static platform::scene::Pooled<MoveSplineLinked> moveTo(const platform::scene::Actions& actions,
                                                            platform::Random& random, float x, float y,
                                                            float duration,
                                                            platform::scene::Interpolation interpolation,
                                                            platform::scene::Actor& linkedActor,
                                                            PositioningMethod positioningMethod);
    // These keep the positioning method the action object has (the default on a new one).
    static platform::scene::Pooled<MoveSplineLinked> moveTo(const platform::scene::Actions& actions,
                                                            platform::Random& random, float x, float y,
                                                            float duration,
                                                            platform::scene::Interpolation interpolation,
                                                            platform::scene::Actor& linkedActor);
    static platform::scene::Pooled<MoveSplineLinked> moveTo(const platform::scene::Actions& actions,
                                                            platform::Random& random, float x, float y,
                                                            float duration, platform::scene::Actor& linkedActor);

    // The linked actor must outlive the flight.
    void setLinkedActor(platform::scene::Actor* actor) { linkedActor_ = actor; }
    void setPositioningMethod(PositioningMethod method) { positioningMethod_ = std::move(method); }
    platform::scene::Actor* getLinkedActor() const { return linkedActor_; }

    // Back in its pool the action forgets its linked actor and method, so that a flight taken
    // from the pool starts as a new one whatever the previous flight used.
    void reset() override;

protected:
    void update(float percent) override;

private:
    platform::scene::Actor* linkedActor_ = nullptr;
    PositioningMethod positioningMethod_ = &MoveSplineLinked::defaultPositioningMethod;
};

} // namespace tessaria::actions
