/*
 * Turns up to three drawables into a button that shows one per state. The shorter constructors
 * delegate step by step to the one taking three pictures, which hands raw pointers to the platform
 * style and keeps the references in the inherited pictures. Drawing, sizing and refreshing then
 * work from that shared state.
 */
#include "framework/widgets/SuperImageButton.h"

#include "framework/widgets/SuperType.h"
#include "framework/widgets/WidgetProperties.h"

namespace zoltra::widgets {

using properties::DrawableRef;
using properties::PropertySet;

SuperImageButton::SuperImageButton(WidgetContext& context) : SuperImageButton(context, context.placeholder()) {}

SuperImageButton::SuperImageButton(WidgetContext& context, DrawableRef image)
    : SuperImageButton(context, image, image) {}

SuperImageButton::SuperImageButton(WidgetContext& context, DrawableRef inactive, DrawableRef active)
    : SuperImageButton(context, inactive, active, active) {}

// The base is initialised before the body runs, so styleOf reads both references while they are
// still filled; the moves come only afterwards.
SuperImageButton::SuperImageButton(WidgetContext& context, DrawableRef inactive, DrawableRef active, DrawableRef over)
    : SuperButtonBase(context, styleOf(inactive, active)) {
    pictures.inactive = std::move(inactive);
    pictures.active = std::move(active);
    makeGizmo();
    setSize(50, 50);
    // styleOf fills only the up and down images, so the over picture needs this separate call.
    setPicture(ButtonPictures::OVER, std::move(over));
}

platform::ui::ImageButtonStyle SuperImageButton::styleOf(const DrawableRef& inactive, const DrawableRef& active) {
    platform::ui::ImageButtonStyle style;
    style.imageUp = inactive.get();
    style.imageDown = active.get();
    return style;
}

// Returns a reference to the style's own pointer, so a caller can assign through it as well as
// read. A state other than INACTIVE or ACTIVE selects the over image.
platform::ui::Drawable*& SuperImageButton::picture(platform::ui::ImageButtonStyle& style, ButtonPictures::State state) {
    return state == ButtonPictures::INACTIVE ? style.imageUp
           : state == ButtonPictures::ACTIVE ? style.imageDown
                                             : style.imageOver;
}

const SuperType& SuperImageButton::type() { return SuperType::IMAGEBUTTON; }

const PropertySet& SuperImageButton::propertySet() {
    static const PropertySet set = createPropertySet();
    return set;
}

PropertySet SuperImageButton::createPropertySet() {
    PropertySet set;
    addGeometry<SuperImageButton>(set);
    addPictureProperties(set);
    addVisible<SuperImageButton>(set);
    return set;
}

void SuperImageButton::draw(platform::gfx::SpriteBatch& batch, float parentAlpha) {
    gizmo_->draw(batch, parentAlpha);
    ImageButton::draw(batch, parentAlpha);
}

void SuperImageButton::onAutoSize() {
    // Without an inactive picture there is nothing to measure, and the button keeps its present
    // size.
    if (!pictures.inactive) return;
    setSize(pictures.inactive->getMinWidth(), pictures.inactive->getMinHeight());
}

void SuperImageButton::onAssetsRefreshed(app::assets::IAssets& assets) {
    refreshPictures(SuperWidgetAssetRefresher::Lookup::ifLoaded(assets));
}

} // namespace zoltra::widgets
