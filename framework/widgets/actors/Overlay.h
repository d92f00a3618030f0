#pragma once
// A rectangle of one colour that covers or dims the screen (fades, message boxes, windows).
// Its texture is opaque white at the overlay's size and drawn at its own pixel size at the
// actor's position, so the actor's colour alone gives it its tint and transparency; scale and
// rotation do not apply. The draw puts the batch colour back afterwards.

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
};

} // namespace zoltra::actors
