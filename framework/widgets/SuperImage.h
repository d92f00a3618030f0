#pragma once
// One region of a texture atlas (stage widget kind IMAGE), optionally mirrored. It keeps the
// image name ("atlas/region") beside the drawable, so that a refresh can find it again.
//
// Properties: name, x, y, width, height, image, color, flipX, flipY, scale, rotation, visible.

#include "framework/widgets/SuperWidget.h"
#include "framework/widgets/properties/PropertyValue.h"
#include "platform/ui/Image.h"

#include <string>

namespace zoltra::widgets {

class SuperImage : public SuperWidgetBase<SuperImage, platform::ui::Image> {
public:
    // The default skin's placeholder, the default image name, 50 x 50.
    explicit SuperImage(WidgetContext& context);

    static const properties::PropertySet& propertySet();
    static const SuperType& type();

    const std::string& getImageName() const { return imageName; }
    // Only the name: the drawable stays (the image property and a refresh set both).
    void setImageName(std::string name) { imageName = std::move(name); }
    bool getFlipX() const { return flipX; }
    void setFlipX(bool flip) { flipX = flip; }
    bool getFlipY() const { return flipY; }
    void setFlipY(bool flip) { flipY = flip; }

    // The drawable shown (shared with whoever made it).
    const properties::DrawableRef& getDrawableRef() const { return drawableRef; }
    void setDrawableRef(properties::DrawableRef drawable);

    // Mirrored exactly as flipX and flipY say, whatever mirroring the region itself carries; the
    // region is left as it was.
    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override;
    void onAutoSize() override;
    void onAssetsRefreshed(app::assets::IAssets& assets) override;

private:
    static properties::PropertySet createPropertySet();

    std::string imageName;
    bool flipX = false;
    bool flipY = false;
    properties::DrawableRef drawableRef;
};

} // namespace zoltra::widgets
