/*
 * Shows text through the platform label and exposes it to stage files as properties. Each property
 * is a pair of lambdas over the label's getters and setters, gathered once into a set that all
 * labels share. Font changes, whether from the property or from an asset refresh, meet in setFont,
 * which replaces the style.
 */
#include "framework/widgets/SuperLabel.h"

#include "framework/widgets/SuperType.h"
#include "framework/widgets/WidgetContext.h"
#include "framework/widgets/WidgetKeys.h"
#include "framework/widgets/WidgetProperties.h"
#include "platform/ui/Skin.h"

namespace zoltra::widgets {

using properties::Property;
using properties::PropertySet;

SuperLabel::SuperLabel(WidgetContext& context)
    : SuperWidgetBase(context, keys::LABEL_INITIAL_TEXT, context.defaultSkin().get<platform::ui::LabelStyle>()) {
    makeGizmo();
}

const SuperType& SuperLabel::type() { return SuperType::LABEL; }

const PropertySet& SuperLabel::propertySet() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const PropertySet set = createPropertySet();
    return set;
}

PropertySet SuperLabel::createPropertySet() {
    PropertySet set;
    addGeometry<SuperLabel>(set);
    set.add(keys::TEXT,
            Property::of<SuperLabel, std::string>([](const SuperLabel& w) { return w.getTextAsString(); },
                                                  [](SuperLabel& w, const std::string& text) { w.setText(text); }));
    set.add(keys::FONT, Property::of<SuperLabel, platform::gfx::BitmapFont*>(
                            [](const SuperLabel& w) { return w.getFont(); },
                            [](SuperLabel& w, platform::gfx::BitmapFont* font) { w.setFont(font); }));
    addColor<SuperLabel>(set);
    // One flag set serves both arguments of setAlignment, so reading it back through getLabelAlign
    // gives the number that was set.
    set.add(keys::ALIGNMENT,
            Property::of<SuperLabel, int>([](const SuperLabel& w) { return w.getLabelAlign(); },
                                          [](SuperLabel& w, int align) { w.setAlignment(align, align); }));
    // A single number stands for both axes: it is written to x and y alike and read back from x.
    // Setting 1.5 scales the text by 1.5 each way.
    set.add(keys::FONT_SCALE, Property::of<SuperLabel, float>([](const SuperLabel& w) { return w.getFontScaleX(); },
                                                              [](SuperLabel& w, float s) { w.setFontScale(s, s); }));
    addVisible<SuperLabel>(set);
    return set;
}

// Starts from a fresh style instead of altering the current one, so whatever else the old style
// held, such as a font colour from the skin, does not carry over.
void SuperLabel::setFont(platform::gfx::BitmapFont* font) {
    platform::ui::LabelStyle style;
    style.font = font;
    setStyle(style);
}

void SuperLabel::draw(platform::gfx::SpriteBatch& batch, float parentAlpha) {
    // The gizmo goes into the batch first, so the text is painted over it.
    gizmo_->draw(batch, parentAlpha);
    Label::draw(batch, parentAlpha);
}

void SuperLabel::onAutoSize() { setSize(getPrefWidth(), getPrefHeight()); }

void SuperLabel::onAssetsRefreshed(app::assets::IAssets& assets) {
    // The refresher works through these two callbacks, so a refreshed font also passes through
    // setFont and gets a style with nothing but the font.
    context_.refresher().refreshFont(
        SuperWidgetAssetRefresher::Lookup::ifLoaded(assets), [this] { return getFont(); },
        [this](platform::gfx::BitmapFont* font) { setFont(font); });
}

} // namespace zoltra::widgets
