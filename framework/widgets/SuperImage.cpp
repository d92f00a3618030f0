#include "framework/widgets/SuperImage.h"

#include "framework/widgets/SuperType.h"
#include "framework/widgets/WidgetContext.h"
#include "framework/widgets/WidgetKeys.h"
#include "framework/widgets/WidgetProperties.h"

#include <utility>

namespace zoltra::widgets {

using properties::DrawablePair;
using properties::DrawableRef;
using properties::Property;
using properties::PropertySet;

SuperImage::SuperImage(WidgetContext& context) : SuperWidgetBase(context), imageName(keys::DEFAULT_IMAGE_NAME) {
    makeGizmo();
    setDrawableRef(context.placeholder());
    setSize(50, 50);
}

const SuperType& SuperImage::type() { return SuperType::IMAGE; }

const PropertySet& SuperImage::propertySet() {
    static const PropertySet set = createPropertySet();
    return set;
}

PropertySet SuperImage::createPropertySet() {
    PropertySet set;
    addGeometry<SuperImage>(set);
    set.add(keys::IMAGE, Property::of<SuperImage, DrawablePair>(
                             [](const SuperImage& w) { return DrawablePair(w.imageName, w.drawableRef); },
                             [](SuperImage& w, const DrawablePair& pair) {
                                 w.imageName = pair.first;
                                 w.setDrawableRef(pair.second);
                             }));
    addColor<SuperImage>(set);
    set.add(keys::FLIP_X, Property::of<SuperImage, bool>([](const SuperImage& w) { return w.flipX; },
                                                         [](SuperImage& w, bool f) { w.flipX = f; }));
    set.add(keys::FLIP_Y, Property::of<SuperImage, bool>([](const SuperImage& w) { return w.flipY; },
                                                         [](SuperImage& w, bool f) { w.flipY = f; }));
    addScale<SuperImage>(set);
    addRotation<SuperImage>(set);
    addVisible<SuperImage>(set);
    return set;
}

void SuperImage::setDrawableRef(DrawableRef drawable) {
    // The image compares the old drawable's size with the new one's: the old one must outlive
    // the switch, even when this reference was its last owner.
    const DrawableRef previous = std::exchange(drawableRef, std::move(drawable));
    setDrawable(drawableRef.get());
}

void SuperImage::draw(platform::gfx::SpriteBatch& batch, float parentAlpha) {
    gizmo_->draw(batch, parentAlpha);
    if (drawableRef == nullptr) return;
    auto* region = dynamic_cast<platform::ui::TextureRegionDrawable*>(drawableRef.get());
    if (region == nullptr) {
        Image::draw(batch, parentAlpha);
        return;
    }
    const bool needX = region->getRegion().isFlipX() != flipX;
    const bool needY = region->getRegion().isFlipY() != flipY;
    if (!needX && !needY) {
        Image::draw(batch, parentAlpha);
        return;
    }
    region->getRegion().flip(needX, needY);
    Image::draw(batch, parentAlpha);
    region->getRegion().flip(needX, needY);
}

void SuperImage::onAutoSize() { setSize(getPrefWidth(), getPrefHeight()); }

void SuperImage::onAssetsRefreshed(app::assets::IAssets& assets) {
    context_.refresher().refreshImage(
        SuperWidgetAssetRefresher::Lookup::ifLoaded(assets), [this] { return drawableRef; },
        [this](DrawableRef d) { setDrawableRef(std::move(d)); }, [this] { return imageName; },
        [this](std::string name) { imageName = std::move(name); });
}

} // namespace zoltra::widgets
