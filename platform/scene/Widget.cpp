/*
 * Fits an actor to its parent, taking the viewport's world size when that parent is the stage
 * root; an actor without a parent keeps its size.
 */
#include "platform/scene/Widget.h"

#include "platform/scene/Stage.h"

namespace platform::scene {

void sizeToParent(Actor& actor) {
    Group* parent = actor.getParent();
    if (parent == nullptr) return;
    Stage* stage = actor.getStage();
    if (stage != nullptr && parent == &stage->getRoot())
        actor.setSize(stage->getWidth(), stage->getHeight());
    else
        actor.setSize(parent->getWidth(), parent->getHeight());
}

void Widget::draw(gfx::SpriteBatch&, float) { validate(); }

} // namespace platform::scene
