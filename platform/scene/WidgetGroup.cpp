/*
 * Brings layout up to date before the Group code draws or hit-tests, since both depend on child
 * bounds.
 */
#include "platform/scene/WidgetGroup.h"

namespace platform::scene {

void WidgetGroup::draw(gfx::SpriteBatch& batch, float parentAlpha) {
    validate();
    Group::draw(batch, parentAlpha);
}

Actor* WidgetGroup::hit(float x, float y, bool touchable) {
    validate();
    return Group::hit(x, y, touchable);
}

} // namespace platform::scene
