#pragma once
// One region of a texture atlas (stage widget kind IMAGE), optionally mirrored. It keeps the
// image name ("atlas/region") beside the drawable, so that a refresh can find it again.
//
// Properties: name, x, y, width, height, image, color, flipX, flipY, ninePatch, scale, rotation,
// visible.
//
// With ninePatch on, a region that the atlas marks as a nine-patch is drawn as one: its borders
// keep their baked size however large the image is (a panel behind a page of text), its middle
// stretches. The drawable stays the region's, for whoever reads it; a region with no nine-patch
// marks is drawn stretched as ever. A nine-patch is drawn upright and unmirrored.

#include "framework/widgets/SuperWidget.h"
#include "framework/widgets/properties/PropertyValue.h"
#include "platform/gfx/NinePatch.h"
#include "platform/ui/Image.h"

#include <optional>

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
    bool getNinePatch() const { return ninePatch; }
    void setNinePatch(bool on) { ninePatch = on; }
    // The nine-patch drawn in place of the region, or nullptr when the image draws its region.
    const platform::gfx::NinePatch* drawnPatch();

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
    bool ninePatch = false;
    properties::DrawableRef drawableRef;
    // The nine-patch made from the region of `patchSource_`, made again when the drawable changes.
    std::optional<platform::gfx::NinePatch> patch_;
    const platform::ui::Drawable* patchSource_ = nullptr;
};

} // namespace zoltra::widgets
