#pragma once
// The small drawables a cell view puts on a cell: a token, a goal mark, a stain, a particle
// decoration. All take the full placement of a cell texture, so a cell view draws any of them
// without knowing its kind.
//
// Holds:
//   HexagonViewGlyph           the interface, and `create` (the kind follows the widget's kind)
//   HexagonViewGlyphImage      an image widget's texture region
//   HexagonViewGlyphAnimation  a frame animation's current frame (each use advances it)
//   HexagonViewGlyphParticles  a particle widget of its own, placed in the box and scaled
//   HexagonViewGlyphList       several glyphs drawn with the same placement

#include "framework/widgets/SuperAnimation.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperParticles.h"

#include <memory>
#include <span>
#include <vector>

namespace platform::gfx {
class SpriteBatch;
class TextureRegion;
} // namespace platform::gfx

namespace tessaria::views {

class HexagonViewGlyph {
public:
    virtual ~HexagonViewGlyph() = default;

    // None for no widget and for a widget of any kind but exactly an image, a frame animation
    // or a particle widget. A particle glyph holds a started clone of the widget.
    static std::unique_ptr<HexagonViewGlyph> create(zoltra::widgets::SuperWidget* widget);
    static std::unique_ptr<HexagonViewGlyph> createList(std::span<zoltra::widgets::SuperWidget* const> widgets);

    // At (x, y) with that origin, size, scale and rotation (degrees).
    virtual void draw(platform::gfx::SpriteBatch& batch, float x, float y, float originX, float originY, float width,
                      float height, float scaleX, float scaleY, float rotation) = 0;
    // The natural size, by which a cell view centres the glyph.
    virtual float getHeight() = 0;
    virtual float getWidth() = 0;
};

class HexagonViewGlyphImage : public HexagonViewGlyph {
public:
    // The image must show a texture-region drawable; it outlives the glyph.
    explicit HexagonViewGlyphImage(zoltra::widgets::SuperImage& image);

    const platform::gfx::TextureRegion& getRegion() const;
    void draw(platform::gfx::SpriteBatch& batch, float x, float y, float originX, float originY, float width,
              float height, float scaleX, float scaleY, float rotation) override;
    float getHeight() override;
    float getWidth() override;

private:
    zoltra::widgets::SuperImage& image;
};

class HexagonViewGlyphAnimation : public HexagonViewGlyph {
public:
    // The animation outlives the glyph.
    explicit HexagonViewGlyphAnimation(zoltra::widgets::SuperAnimation& animation);

    // The current frame; then the animation advances by the frame's time, so a glyph shared by
    // several cells (or asked its size and drawn) moves on with every use.
    const platform::gfx::TextureRegion& getRegion();
    void draw(platform::gfx::SpriteBatch& batch, float x, float y, float originX, float originY, float width,
              float height, float scaleX, float scaleY, float rotation) override;
    float getHeight() override;
    float getWidth() override;

private:
    zoltra::widgets::SuperAnimation& animation;
};

class HexagonViewGlyphParticles : public HexagonViewGlyph {
public:
    static constexpr float SIZE = 10;

    // A glyph that draws nothing.
    static HexagonViewGlyphParticles& EMPTY();

    // No widget yet.
    HexagonViewGlyphParticles() = default;
    // A visible, reset and started clone of the widget (none: no widget).
    explicit HexagonViewGlyphParticles(const zoltra::widgets::SuperParticles* prototype);

    zoltra::widgets::SuperParticles* getParticles() const { return particles; }
    // Replaces the held widget (none allowed); the glyph owns it.
    void setParticles(std::unique_ptr<zoltra::widgets::SuperParticles> widget) {
        owned = std::move(widget);
        particles = owned.get();
    }
    // Replaces the held widget with one owned elsewhere (an effect pool's), or none.
    void setBorrowedParticles(zoltra::widgets::SuperParticles* widget) {
        owned.reset();
        particles = widget;
    }
    // Takes a visible, reset and started clone of the prototype.
    void takeCloneOf(const zoltra::widgets::SuperParticles& prototype);
    void setPositionFactor(float width, float height) {
        widthFactor = width;
        heightFactor = height;
    }
    float getWidthFactor() const { return widthFactor; }
    float getHeightFactor() const { return heightFactor; }

    // Moves the effect to the factor point of the box and scales it by scaleX (absolutely:
    // factors never accumulate); origin, scaleY as a factor and rotation play no part. Nothing
    // without a widget.
    void draw(platform::gfx::SpriteBatch& batch, float x, float y, float originX, float originY, float width,
              float height, float scaleX, float scaleY, float rotation) override;
    float getHeight() override { return SIZE; }
    float getWidth() override { return SIZE; }

private:
    zoltra::widgets::SuperParticles* particles = nullptr;
    std::unique_ptr<zoltra::widgets::SuperParticles> owned;
    float widthFactor = 0.5f;
    float heightFactor = 0.5f;
};

class HexagonViewGlyphList : public HexagonViewGlyph {
public:
    explicit HexagonViewGlyphList(std::vector<std::unique_ptr<HexagonViewGlyph>> glyphs)
        : glyphs(std::move(glyphs)) {}

    void draw(platform::gfx::SpriteBatch& batch, float x, float y, float originX, float originY, float width,
              float height, float scaleX, float scaleY, float rotation) override;
    // That of the first glyph (0 for none).
    float getHeight() override;
    float getWidth() override;

private:
    std::vector<std::unique_ptr<HexagonViewGlyph>> glyphs;
};

} // namespace tessaria::views
