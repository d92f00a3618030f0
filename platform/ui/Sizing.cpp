/*
 * Adds a background's borders to a content size and finds the widest of several texts.
 */
#include "platform/ui/Sizing.h"

#include "platform/ui/Drawable.h"

#include <algorithm>

namespace platform::ui::sizing {

// The minimum applies after the borders: content 40 wide with borders of 5 and 5 gives 50, or 60
// if the background's minimum is 60.
gfx::Vector2 around(const Drawable* background, float width, float height) {
    if (background == nullptr) return {width, height};
    return {std::max(width + background->getLeftWidth() + background->getRightWidth(), background->getMinWidth()),
            std::max(height + background->getTopHeight() + background->getBottomHeight(), background->getMinHeight())};
}

float widest(const gfx::BitmapFont& font, const std::vector<std::string>& texts, gfx::GlyphLayout& scratch) {
    float width = 0;
    for (const std::string& text : texts) {
        scratch.setText(font, text);
        width = std::max(width, scratch.width);
    }
    return width;
}

} // namespace platform::ui::sizing
