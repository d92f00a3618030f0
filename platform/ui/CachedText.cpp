/*
 * Compares each layout input, the font's markup flag included, with the copy kept from the last
 * call, and runs the font's layout only when one differs or invalidate() was called.
 */
#include "platform/ui/CachedText.h"

namespace platform::ui {

const gfx::GlyphLayout& CachedText::update(gfx::BitmapFont& font, std::string_view text, const gfx::Color& color,
                                           float targetWidth, int halign, bool wrap, std::string_view truncate,
                                           float scaleX, float scaleY) {
    changed_ = !valid_ || font_ != &font || color_ != color || targetWidth_ != targetWidth || halign_ != halign ||
               wrap_ != wrap || scaleX_ != scaleX || scaleY_ != scaleY || markup_ != font.isMarkupEnabled() ||
               text_ != text || truncate_ != truncate;
    if (!changed_) return layout_;
    font_ = &font;
    text_.assign(text);
    truncate_.assign(truncate);
    color_ = color;
    targetWidth_ = targetWidth;
    halign_ = halign;
    wrap_ = wrap;
    markup_ = font.isMarkupEnabled();
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    valid_ = true;
    // Lives until the return, so setText measures at the requested scale and the font then gets
    // its own scale back.
    const FontScale scale(font, scaleX, scaleY);
    layout_.setText(font, text, color, targetWidth, halign, wrap, truncate);
    return layout_;
}

} // namespace platform::ui
