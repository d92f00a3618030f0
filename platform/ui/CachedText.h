#pragma once
// A text laid out by a font and kept until one of the things it depends on changes (text, font,
// colour, width, alignment, wrap, truncation, scale), so that widgets lay their texts out once
// instead of every frame. Glyph colours are baked into the layout, so a new colour (a fade, a
// button state) lays the text out again; storage is reused, so that allocates nothing once it
// has held its longest text.

#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/Color.h"

#include <string>
#include <string_view>

namespace platform::ui {

class CachedText {
public:
    // scaleX, scaleY: the scale to lay out with (the font's own scale is put back afterwards).
    const gfx::GlyphLayout& update(gfx::BitmapFont& font, std::string_view text, const gfx::Color& color,
                                   float targetWidth, int halign, bool wrap, std::string_view truncate, float scaleX,
                                   float scaleY);
    const gfx::GlyphLayout& layout() const { return layout_; }
    // Whether the last update laid the text out again.
    bool changed() const { return changed_; }
    void invalidate() { valid_ = false; }

private:
    gfx::GlyphLayout layout_;
    const gfx::BitmapFont* font_ = nullptr;
    std::string text_;
    std::string truncate_;
    gfx::Color color_;
    float targetWidth_ = 0;
    int halign_ = 0;
    bool wrap_ = false;
    bool markup_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    bool valid_ = false;
    bool changed_ = false;
};

// Sets a font's scale for a scope and puts the old one back.
class FontScale {
public:
    FontScale(gfx::BitmapFont& font, float scaleX, float scaleY)
        : font_(font), oldX_(font.getScaleX()), oldY_(font.getScaleY()) {
        if (scaleX != oldX_ || scaleY != oldY_) font.setScale(scaleX, scaleY);
    }
    ~FontScale() {
        if (font_.getScaleX() != oldX_ || font_.getScaleY() != oldY_) font_.setScale(oldX_, oldY_);
    }
    FontScale(const FontScale&) = delete;
    FontScale& operator=(const FontScale&) = delete;

private:
    gfx::BitmapFont& font_;
    float oldX_, oldY_;
};

} // namespace platform::ui
