#pragma once
// An actor that implements Layout: a leaf widget (label, image, ...) derives from it, answers
// its sizes and arranges its content in layout(). Drawing validates first; a change of size
// invalidates. See LayoutActor.h for the cycle.

#include "platform/scene/Actor.h"
#include "platform/scene/LayoutActor.h"

namespace platform::scene {

class Widget : public LayoutActor<Actor> {
public:
    // Validates, then draws nothing (derived widgets call it, or validate(), before drawing).
    void draw(gfx::SpriteBatch& batch, float parentAlpha) override;
};

} // namespace platform::scene
