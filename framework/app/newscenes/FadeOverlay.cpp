/*
 * Draws the tinted rectangle in a batch pass of its own, so the batch must not be already begun.
 */
#include "framework/app/newscenes/FadeOverlay.h"

#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/Texture.h"

namespace zoltra::app::newscenes {

void FadeOverlay::draw(platform::gfx::SpriteBatch& batch, const platform::gfx::Texture& pixel) const {
    // Put back at the end so later drawing is not tinted.
    const platform::gfx::Color previous = batch.getColor();
    batch.begin();
    batch.setColor(color_);
    batch.draw(pixel, 0, 0, width_, height_);
    batch.end();
    batch.setColor(previous);
}

} // namespace zoltra::app::newscenes
