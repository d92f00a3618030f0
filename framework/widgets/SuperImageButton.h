#pragma once
// A button showing a picture per state (stage widget kind IMAGEBUTTON): inactive at rest,
// active while pressed, over while the pointer is above it; the content moves by the click
// offsets while pressed.
//
// Properties: name, x, y, width, height, inactiveImage, activeImage, overImage, clickOffsetX,
// clickOffsetY, visible.

#include "framework/widgets/ButtonPictures.h"
#include "platform/ui/ImageButton.h"

namespace zoltra::widgets {

class SuperImageButton
    : public SuperButtonBase<SuperImageButton, platform::ui::ImageButton, platform::ui::ImageButtonStyle> {
public:
    // The skin's placeholder for every state.
    explicit SuperImageButton(WidgetContext& context);
    // One picture: inactive and active (and over).
    SuperImageButton(WidgetContext& context, properties::DrawableRef image);
    // The active picture also serves as over picture.
    SuperImageButton(WidgetContext& context, properties::DrawableRef inactive, properties::DrawableRef active);
    // The image names start empty; 50 x 50.
    SuperImageButton(WidgetContext& context, properties::DrawableRef inactive, properties::DrawableRef active,
                     properties::DrawableRef over);

    static const properties::PropertySet& propertySet();
    static const SuperType& type();
    // The style's picture of a state.
    static platform::ui::Drawable*& picture(platform::ui::ImageButtonStyle& style, ButtonPictures::State state);

    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override;
    // The inactive picture's minimum size.
    void onAutoSize() override;
    void onAssetsRefreshed(app::assets::IAssets& assets) override;

private:
    static properties::PropertySet createPropertySet();
    static platform::ui::ImageButtonStyle styleOf(const properties::DrawableRef& inactive,
                                                  const properties::DrawableRef& active);
};

} // namespace zoltra::widgets
