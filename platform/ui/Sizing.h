#pragma once
// Sizes of widgets around their content, shared by the widgets that show text and backgrounds.

#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/Vector2.h"

#include <string>
#include <vector>

namespace platform::ui {

class Drawable;

namespace sizing {

// A content size plus a background's padding, and never below its minimum size.
gfx::Vector2 around(const Drawable* background, float width, float height);
// One line of text: its capitals, with room for descenders below and as much above.
inline float lineHeight(const gfx::BitmapFont& font) { return font.getCapHeight() - font.getDescent() * 2; }
// The widest of the texts as the font lays them out (`scratch` holds each layout in turn).
float widest(const gfx::BitmapFont& font, const std::vector<std::string>& texts, gfx::GlyphLayout& scratch);

} // namespace sizing
} // namespace platform::ui
