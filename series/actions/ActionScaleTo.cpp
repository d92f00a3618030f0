/*
 * Stores the end scale when the action is made, reads the start scale from the target in begin,
 * and interpolates each axis separately in update.
 */
#include "series/actions/ActionScaleTo.h"

namespace tessaria::actions {

using platform::scene::Actor;

platform::scene::Pooled<ActionScaleTo> ActionScaleTo::scaleTo(const platform::scene::Actions& actions, float x,
                                                              float y, float duration,
                                                              platform::scene::Interpolation interpolation) {
    auto action = actions.timed<ActionScaleTo>(duration, interpolation);
    action->setScale(x, y);
    return action;
}

// Reading the start here rather than in scaleTo lets a queued action continue from the scale that
// earlier ones left.
void ActionScaleTo::begin() {
    if (const Actor* target = getTarget()) {
        startX_ = target->getScaleX();
        startY_ = target->getScaleY();
    }
}

void ActionScaleTo::update(float percent) {
    if (Actor* target = getTarget())
        target->setScale(platform::scene::lerpExact(startX_, endX_, percent),
                         platform::scene::lerpExact(startY_, endY_, percent));
}

} // namespace tessaria::actions
