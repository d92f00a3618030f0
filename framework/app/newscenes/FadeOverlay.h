#pragma once
// The dimming rectangle a fade draws over the scene it wraps: one colour, one opacity, the size
// of the design resolution, drawn through the hub's sprite batch in whatever projection the
// wrapped scene left on it.

#include "platform/gfx/Color.h"

namespace platform::gfx {
class SpriteBatch;
class Texture;
} // namespace platform::gfx

namespace zoltra::app::newscenes {

class FadeOverlay {
public:
    FadeOverlay(const platform::gfx::Color& color, float width, float height)
        : color_(color), width_(width), height_(height) {}

    void setAlpha(float alpha) { color_.a = alpha; }
    float getAlpha() const { return color_.a; }
    // Begins and ends the batch; `pixel` is a white texture stretched over the rectangle.
    void draw(platform::gfx::SpriteBatch& batch, const platform::gfx::Texture& pixel) const;

private:
    platform::gfx::Color color_;
    float width_;
    float height_;
};

} // namespace zoltra::app::newscenes
