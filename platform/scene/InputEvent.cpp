/*
 * Turns the event's stage position into an actor's own coordinates through that actor.
 */
#include "platform/scene/InputEvent.h"

#include "platform/scene/Actor.h"

namespace platform::scene {

gfx::Vector2 InputEvent::toCoordinates(const Actor& actor) const {
    return actor.stageToLocalCoordinates({stageX_, stageY_});
}

} // namespace platform::scene
