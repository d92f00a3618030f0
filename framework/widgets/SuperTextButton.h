#pragma once
// A button with a caption in a bitmap font over a background per state (stage widget kind
// TEXTBUTTON), with one font colour per state. Its style is its own copy of the default skin's
// default text button style, so changing one button never changes another, and a copy of a
// button owns its colours.
//
// Properties: name, x, y, width, height, text, inactiveImage, activeImage, overImage,
// clickOffsetX, clickOffsetY, font, fontColor, activeFontColor, overFontColor, visible.

#include "framework/widgets/ButtonPictures.h"
#include "platform/ui/TextButton.h"

#include <string>
#include <string_view>

namespace zoltra::widgets {

class SuperTextButton
    : public SuperButtonBase<SuperTextButton, platform::ui::TextButton, platform::ui::TextButtonStyle> {
public:
    // The skin's placeholder for every state.
    explicit SuperTextButton(WidgetContext& context);
    // The initial caption over one drawable for all three states.
    SuperTextButton(WidgetContext& context, properties::DrawableRef drawable);
    // The image names start empty; 50 x 50.
    SuperTextButton(WidgetContext& context, std::string_view caption, properties::DrawableRef inactive,
                    properties::DrawableRef active, properties::DrawableRef over);

    static const properties::PropertySet& propertySet();
    static const SuperType& type();
    // The style's background of a state.
    static platform::ui::Drawable*& picture(platform::ui::TextButtonStyle& style, ButtonPictures::State state);

    std::string getTextAsString() const { return getText(); }
    platform::gfx::BitmapFont* getFont() const { return getStyle().font; }
    void setFont(platform::gfx::BitmapFont* font);
    // A state without a colour of its own reads as white.
    platform::gfx::Color getFontColor() const;
    void setFontColor(const platform::gfx::Color& color);
    platform::gfx::Color getFontColorActive() const;
    void setFontColorActive(const platform::gfx::Color& color);
    platform::gfx::Color getFontColorOver() const;
    void setFontColorOver(const platform::gfx::Color& color);

    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override;
    // At least 50 x 50, and as large as the largest of the three backgrounds.
    void onAutoSize() override;
    void onAssetsRefreshed(app::assets::IAssets& assets) override;

private:
    static properties::PropertySet createPropertySet();
};

} // namespace zoltra::widgets
