/*
 * Measures, places and draws a text. Measuring is lazy: the size getters call computePrefSize when
 * prefSizeInvalid_ is set, and it works in prefLayout_, apart from the glyphs that are drawn.
 * Placing happens in layout, which leaves the text's position and width in textX_, textY_ and
 * textWidth_ and fills cache_. Draw validates first, then uses these with the same cache, passing
 * the current colour.
 */
#include "platform/ui/Label.h"

#include "platform/gfx/Align.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/Sizing.h"
#include "platform/ui/Skin.h"

#include <algorithm>

namespace platform::ui {

using gfx::Align;

Label::Label(std::string_view text, const LabelStyle& style)
    : style_(style), text_(text), labelAlign_(Align::left), lineAlign_(Align::left) {
    setSize(getPrefWidth(), getPrefHeight());
}

Label::Label(std::string_view text, const Skin& skin, std::string_view styleName)
    : Label(text, skin.get<LabelStyle>(styleName)) {}

void Label::setStyle(const LabelStyle& style) {
    style_ = style;
    // Glyphs laid out with the old font must not be drawn with the new one.
    cache_.invalidate();
    invalidateHierarchy();
}

void Label::setText(std::string_view text) {
    if (text_ == text) return;
    text_.assign(text);
    invalidateHierarchy();
}

void Label::setAlignment(int labelAlign, int lineAlign) {
    labelAlign_ = labelAlign;
    // Lines only need a horizontal alignment, so vertical flags are dropped: top with right
    // becomes right, and top alone becomes center.
    lineAlign_ = Align::isLeft(lineAlign) ? Align::left : Align::isRight(lineAlign) ? Align::right : Align::center;
    invalidate();
}

void Label::setWrap(bool wrap) {
    if (wrap_ == wrap) return;
    wrap_ = wrap;
    invalidateHierarchy();
}

void Label::setEllipsis(std::string_view ellipsis) {
    if (ellipsis_ == ellipsis) return;
    ellipsis_.assign(ellipsis);
    invalidateHierarchy();
}

void Label::setFontScale(float scaleX, float scaleY) {
    if (fontScaleX_ == scaleX && fontScaleY_ == scaleY) return;
    fontScaleX_ = scaleX;
    fontScaleY_ = scaleY;
    invalidateHierarchy();
}

void Label::invalidate() {
    Widget::invalidate();
    // The measured sizes go stale with the layout, because a wrapped text's height depends on the
    // label's current width.
    prefSizeInvalid_ = true;
}

// The result replaces the font's scale rather than adding to it: a font at 2 with a label scale of
// 0.5 gives 1.
float Label::scaleX() const { return style_.font != nullptr ? style_.font->getScaleX() * fontScaleX_ : fontScaleX_; }
float Label::scaleY() const { return style_.font != nullptr ? style_.font->getScaleY() * fontScaleY_ : fontScaleY_; }

gfx::Color Label::textColor(float parentAlpha) const {
    // A style without a font colour counts as white, which leaves the label's own colour
    // unchanged.
    gfx::Color c = getColor() * style_.fontColor.value_or(gfx::Color::WHITE);
    c.a *= parentAlpha;
    return c;
}

void Label::computePrefSize() const {
    prefSizeInvalid_ = false;
    prefWidth_ = prefHeight_ = minWidth_ = 0;
    gfx::BitmapFont* font = style_.font;
    if (font != nullptr) {
        const FontScale scale(*font, scaleX(), scaleY());
        float wrapWidth = 0;
        if (wrap_) {
            // Wrapping is measured at the label's present width less the background's padding. If
            // that is not above 0, as before the label has been given a width, the text is
            // measured without wrapping.
            wrapWidth = getWidth();
            if (style_.background != nullptr)
                wrapWidth -= style_.background->getLeftWidth() + style_.background->getRightWidth();
        }
        prefLayout_.setText(*font, text_, gfx::Color::WHITE, wrapWidth, Align::left, wrap_ && wrapWidth > 0);
        prefWidth_ = wrap_ ? 0 : prefLayout_.width;
        // The descent is taken off twice to leave room above and below the text: a layout height
        // of 20 with a descent of -4 gives 28.
        prefHeight_ = prefLayout_.height - font->getDescent() * 2;
        if (!ellipsis_.empty() && !wrap_) {
            // Reuses prefLayout_, so the text's own width and height must have been read before
            // this. A text 30 wide with an ellipsis 12 wide gets a minimum of 12; a text only 8
            // wide keeps 8.
            prefLayout_.setText(*font, ellipsis_);
            minWidth_ = std::min(prefWidth_, prefLayout_.width);
        } else {
            minWidth_ = prefWidth_;
        }
    }
    const gfx::Vector2 pref = sizing::around(style_.background, prefWidth_, prefHeight_);
    minWidth_ = sizing::around(style_.background, minWidth_, 0).x;
    prefWidth_ = pref.x;
    prefHeight_ = pref.y;
}

float Label::getPrefWidth() const {
    if (prefSizeInvalid_) computePrefSize();
    return prefWidth_;
}

float Label::getPrefHeight() const {
    if (prefSizeInvalid_) computePrefSize();
    return prefHeight_;
}

float Label::getMinWidth() const {
    if (prefSizeInvalid_) computePrefSize();
    return minWidth_;
}

void Label::layout() {
    gfx::BitmapFont* font = style_.font;
    if (font == nullptr) return;
    float x = 0, y = 0, width = getWidth(), height = getHeight();
    if (const Drawable* bg = style_.background) {
        x = bg->getLeftWidth();
        y = bg->getBottomHeight();
        width -= bg->getLeftWidth() + bg->getRightWidth();
        height -= bg->getTopHeight() + bg->getBottomHeight();
    }
    const float sx = scaleX(), sy = scaleY();
    float textWidth = width, textHeight = 0;
    const gfx::Color color = textColor(lastParentAlpha_);
    // Wrapped or multi-line text is laid out once to learn the block's size, and the block is then
    // placed by labelAlign_: 120 wide in a 200 wide label, it moves right by 80 for right and by
    // 40 for center. A single line instead keeps the full width, and lineAlign_ places it there.
    if (wrap_ || text_.find('\n') != std::string::npos) {
        const gfx::GlyphLayout& l = cache_.update(*font, text_, color, width, lineAlign_, wrap_, ellipsis_, sx, sy);
        textWidth = l.width;
        textHeight = l.height;
        if (!Align::isLeft(labelAlign_)) x += Align::isRight(labelAlign_) ? width - textWidth : (width - textWidth) / 2;
    } else {
        // The cap height is read while the font carries the label's scale.
        const FontScale scale(*font, sx, sy);
        textHeight = font->getCapHeight();
    }
    float descent = 0;
    {
        const FontScale scale(*font, sx, sy);
        descent = font->getDescent();
    }
    // Finds the bottom of the text; the line after adds textHeight, since textY_ is its top. For
    // height 40, text height 10 and descent -4, textY_ becomes 36 for top, 14 for bottom and 25
    // for center.
    if (Align::isTop(labelAlign_))
        y += height - textHeight + descent;
    else if (Align::isBottom(labelAlign_))
        y -= descent;
    else
        y += (height - textHeight) / 2;
    y += textHeight;
    textX_ = x;
    textY_ = y;
    textWidth_ = textWidth;
    // Lays out again at the final block width, the same width draw passes.
    cache_.update(*font, text_, color, textWidth, lineAlign_, wrap_, ellipsis_, sx, sy);

    // A wrapped label's height depends on its width: let the parent know when it changed.
    if (wrap_) {
        const float pref = getPrefHeight();
        if (pref != lastPrefHeight_) {
            // Remembering the reported height ends the cycle: the next layout finds it equal and
            // does not invalidate the parents again.
            lastPrefHeight_ = pref;
            invalidateHierarchy();
        }
    }
}

const gfx::GlyphLayout& Label::getGlyphLayout() {
    validate();
    return cache_.layout();
}

void Label::draw(gfx::SpriteBatch& batch, float parentAlpha) {
    validate();
    const gfx::Color color = getColor();
    if (const Drawable* bg = style_.background) {
        batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);
        bg->draw(batch, getX(), getY(), getWidth(), getHeight());
    }
    gfx::BitmapFont* font = style_.font;
    if (font == nullptr || text_.empty()) return;
    // Kept so that a later layout builds the glyphs in the colour draw last used.
    lastParentAlpha_ = parentAlpha;
    const gfx::GlyphLayout& l = cache_.update(*font, text_, textColor(parentAlpha), textWidth_, lineAlign_, wrap_,
                                              ellipsis_, scaleX(), scaleY());
    font->draw(batch, l, getX() + textX_, getY() + textY_);
}

} // namespace platform::ui
