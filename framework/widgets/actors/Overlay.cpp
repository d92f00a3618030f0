/*
 * Stretches a texture of its own, 1 by 1, to a size fixed at construction, so a later setSize does
 * not change what is drawn.
 */
#include "framework/widgets/actors/Overlay.h"

#include "platform/gfx/Pixmap.h"
#include "platform/gfx/SpriteBatch.h"

#include <algorithm>

namespace zoltra::actors {

// The drawn size is cut to whole units and is at least 1: 719.9 gives 719 and 0.4 gives 1, while
// the actor keeps the exact size.
Overlay::Overlay(float width, float height, const platform::gfx::Color& color, bool detached)
    : drawnWidth(std::max(1, static_cast<int>(width))), drawnHeight(std::max(1, static_cast<int>(height))) {
    setSize(width, height);
    setColor(color);
    setPosition(0, 0);
    if (detached) {
        texture = std::make_unique<platform::gfx::Texture>(platform::gfx::Texture::detached(1, 1, "overlay"));
    } else {
        platform::gfx::Pixmap white(1, 1);
        white.fill(platform::gfx::Color::WHITE);
        texture = std::make_unique<platform::gfx::Texture>(white, platform::gfx::TextureParams{}, "overlay");
    }
}

void Overlay::draw(platform::gfx::SpriteBatch& batch, float) {
    // Without a texture, as after dispose, the batch is left untouched.
    if (!texture) return;
    const platform::gfx::Color previous = batch.getColor();
    batch.setColor(getColor());
    batch.draw(*texture, getX(), getY(), static_cast<float>(drawnWidth), static_cast<float>(drawnHeight));
    batch.setColor(previous);
}

} // namespace zoltra::actors
