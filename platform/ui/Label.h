#pragma once
// A text in a bitmap font: the style's font and font colour (times the label's own colour),
// a font scale, where the text block sits in the label (labelAlign) and how its lines line up
// (lineAlign), optional word wrap at the label's width, and an optional ellipsis that cuts a
// line too long for the label. The preferred size is the laid-out text's (with wrap, the
// preferred width is 0 and the height follows the width given to it), plus the background's
// padding. The text is laid out when it, the style, the size or the colour changes, not per frame.

#include "platform/scene/Widget.h"
#include "platform/ui/CachedText.h"
#include "platform/ui/SkinKeys.h"
#include "platform/ui/Styles.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::ui {

class Skin;

class Label : public scene::Widget {
public:
    Label(std::string_view text, const LabelStyle& style);
    Label(std::string_view text, const Skin& skin, std::string_view styleName = skinkeys::DEFAULT_STYLE);

    const LabelStyle& getStyle() const { return style_; }
    void setStyle(const LabelStyle& style);
    gfx::BitmapFont* getFont() const { return style_.font; }
    // Only the font colour: the size stays, so nothing is laid out again but the glyphs' colour.
    void setFontColor(const std::optional<gfx::Color>& color) { style_.fontColor = color; }

    const std::string& getText() const { return text_; }
    void setText(std::string_view text);
    bool textEquals(std::string_view text) const { return text_ == text; }

    // Both the block's place and the lines' alignment (platform::gfx::Align flags).
    void setAlignment(int alignment) { setAlignment(alignment, alignment); }
    void setAlignment(int labelAlign, int lineAlign);
    int getLabelAlign() const { return labelAlign_; }
    int getLineAlign() const { return lineAlign_; }

    void setWrap(bool wrap);
    bool getWrap() const { return wrap_; }
    // The text that ends a cut line (empty: lines are never cut).
    void setEllipsis(std::string_view ellipsis);
    void setEllipsis(bool ellipsis) { setEllipsis(ellipsis ? std::string_view("...") : std::string_view()); }
    const std::string& getEllipsis() const { return ellipsis_; }

    // Multiplies the font's own scale.
    void setFontScale(float scale) { setFontScale(scale, scale); }
    void setFontScale(float scaleX, float scaleY);
    void setFontScaleX(float scale) { setFontScale(scale, fontScaleY_); }
    void setFontScaleY(float scale) { setFontScale(fontScaleX_, scale); }
    float getFontScaleX() const { return fontScaleX_; }
    float getFontScaleY() const { return fontScaleY_; }

    // The text as laid out for drawing, and where its top-left lies in the label (validates).
    const gfx::GlyphLayout& getGlyphLayout();
    float getTextX() { validate(); return textX_; }
    float getTextY() { validate(); return textY_; }

    float getPrefWidth() const override;
    float getPrefHeight() const override;
    // With an ellipsis the label may shrink to the ellipsis alone.
    float getMinWidth() const override;
    void layout() override;
    void invalidate() override;
    void draw(gfx::SpriteBatch& batch, float parentAlpha) override;

private:
    void computePrefSize() const;
    gfx::Color textColor(float parentAlpha) const;
    float scaleX() const;
    float scaleY() const;

    LabelStyle style_;
    std::string text_;
    int labelAlign_;
    int lineAlign_;
    bool wrap_ = false;
    std::string ellipsis_;
    float fontScaleX_ = 1, fontScaleY_ = 1;

    CachedText cache_;
    float textX_ = 0, textY_ = 0, textWidth_ = 0;
    float lastParentAlpha_ = 1;
    float lastPrefHeight_ = 0;

    mutable gfx::GlyphLayout prefLayout_;
    mutable bool prefSizeInvalid_ = true;
    mutable float prefWidth_ = 0, prefHeight_ = 0, minWidth_ = 0;
};

} // namespace platform::ui
