/*
 * Shows one drawable, either stretched as a nine-patch or through the plain image drawing with
 * optional mirroring. The widget owns the drawable through drawableRef and keeps its image name
 * beside it, so that the refresher can work with both. Changes of drawable go through
 * setDrawableRef, which keeps the base image's pointer in step with the owner. The flip and
 * nine-patch flags are merely stored when set; draw reads them each time and picks the path.
 */
#include "framework/widgets/SuperImage.h"

#include "framework/widgets/SuperType.h"
#include "framework/widgets/WidgetContext.h"
#include "framework/widgets/WidgetKeys.h"
#include "framework/widgets/WidgetProperties.h"
#include "platform/gfx/TextureAtlas.h"
#include "platform/ui/Drawable.h"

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
    // Name and drawable form one property, so a stage file cannot set one and leave the other
    // behind.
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
    // The flag alone is not enough: drawnPatch also needs an atlas region that carries splits, and
    // otherwise the image is drawn the ordinary way.
    set.add(keys::NINE_PATCH, Property::of<SuperImage, bool>([](const SuperImage& w) { return w.ninePatch; },
                                                             [](SuperImage& w, bool on) { w.ninePatch = on; }));
    addScale<SuperImage>(set);
    addRotation<SuperImage>(set);
    addVisible<SuperImage>(set);
    return set;
}

void SuperImage::setDrawableRef(DrawableRef drawable) {
    // The image compares the old drawable's size with the new one's: the old one must outlive
    // the switch, even when this reference was its last owner.
    const DrawableRef previous = std::exchange(drawableRef, std::move(drawable));
    // The base image receives only a bare pointer; drawableRef is what keeps the drawable alive
    // behind it.
    setDrawable(drawableRef.get());
}

// Returns the patch to draw, or null when the ordinary path applies. The result is kept per
// drawable, including the finding that it has no splits, so the casts and the construction are not
// repeated on each draw. The pointer refers to patch_ and is valid until that is rebuilt.
const platform::gfx::NinePatch* SuperImage::drawnPatch() {
    if (!ninePatch || drawableRef == nullptr) return nullptr;
    if (patchSource_ != drawableRef.get()) {
        patchSource_ = drawableRef.get();
        patch_.reset();
        const auto* region = dynamic_cast<const platform::ui::TextureRegionDrawable*>(drawableRef.get());
        const platform::gfx::AtlasRegion* atlasRegion = region != nullptr ? region->getAtlasRegion() : nullptr;
        if (atlasRegion != nullptr && atlasRegion->splits) {
            const auto& s = *atlasRegion->splits;
            patch_.emplace(*atlasRegion, s[0], s[1], s[2], s[3]);
        }
    }
    return patch_ ? &*patch_ : nullptr;
}

void SuperImage::draw(platform::gfx::SpriteBatch& batch, float parentAlpha) {
    gizmo_->draw(batch, parentAlpha);
    // Without a drawable the gizmo is still drawn, so an empty image can show its gizmo.
    if (drawableRef == nullptr) return;
    if (const platform::gfx::NinePatch* patch = drawnPatch()) {
        validate();
        const platform::gfx::Color c = getColor();
        // This path bypasses Image::draw, so the parent alpha has to be applied here: 0.8 under a
        // parent at 0.5 gives 0.4.
        batch.setColor(c.r, c.g, c.b, c.a * parentAlpha);
        // Scale is worked into the target size instead of a transform: a width of 50 at scaleX 2
        // stretches the patch to 100. The flip flags and the rotation are not used on this path.
        patch->draw(batch, getX(), getY(), getWidth() * getScaleX(), getHeight() * getScaleY());
        return;
    }
    auto* region = dynamic_cast<platform::ui::TextureRegionDrawable*>(drawableRef.get());
    // Only region drawables can be mirrored here; other kinds are drawn as they are, whatever the
    // flip flags say.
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
    // The region itself is mirrored for the time of the draw, since Image::draw reads it through
    // the drawable. Flipping toggles, so the same call afterwards restores it: a region already
    // mirrored in x with flipX off goes to plain, is drawn, and returns to mirrored. Leaving out
    // the second call would mirror the image differently on the next draw and alter the region for
    // others that share it.
    region->getRegion().flip(needX, needY);
    Image::draw(batch, parentAlpha);
    region->getRegion().flip(needX, needY);
}

void SuperImage::onAutoSize() { setSize(getPrefWidth(), getPrefHeight()); }

void SuperImage::onAssetsRefreshed(app::assets::IAssets& assets) {
    // The refresher reaches the widget only through these four callbacks. The drawable setter goes
    // through setDrawableRef, so a replaced drawable still outlives the switch.
    context_.refresher().refreshImage(
        SuperWidgetAssetRefresher::Lookup::ifLoaded(assets), [this] { return drawableRef; },
        [this](DrawableRef d) { setDrawableRef(std::move(d)); }, [this] { return imageName; },
        [this](std::string name) { imageName = std::move(name); });
}

} // namespace zoltra::widgets
