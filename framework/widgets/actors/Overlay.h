#pragma once
// A rectangle of one colour that covers or dims the screen (fades, message boxes, windows).
// It draws one opaque white texel stretched over the size it was made with, at the actor's
// position, so the actor's colour alone gives it its tint and transparency; scale and rotation do
// not apply. (A texture of the whole screen would hold megabytes of white for nothing.) The draw
// puts the batch colour back afterwards.

#include "platform/gfx/Color.h"
#include "platform/gfx/Texture.h"
#include "platform/scene/Actor.h"

#include <memory>

namespace zoltra::actors {

class Overlay : public platform::scene::Actor {
public:
    // Placed at (0, 0). Needs OpenGL unless `detached` (headless drawing).
    Overlay(float width, float height, const platform::gfx::Color& color, bool detached = false);

    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override;
    // Releases the texture; the overlay draws nothing afterwards.
    void dispose() { texture.reset(); }
    const platform::gfx::Texture* getTexture() const { return texture.get(); }

private:
    std::unique_ptr<platform::gfx::Texture> texture;
    int drawnWidth;
    int drawnHeight;
};

} // namespace zoltra::actors
