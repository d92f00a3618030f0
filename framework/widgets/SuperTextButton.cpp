/*
 * Builds a text button from a skin style and three background drawables, and publishes its
 * attributes as named properties. The drawables are held as references in pictures while the style
 * carries only bare pointers to them, so the two have to change together. The constructor and the
 * font and colour setters edit the style through changeStyle, and the getters read it back through
 * getStyle. The property set wraps these same accessors, so the stage builder, cloning and direct
 * callers take one path.
 */
#include "framework/widgets/SuperTextButton.h"

#include "framework/widgets/SuperType.h"
#include "framework/widgets/WidgetProperties.h"
#include "platform/ui/Skin.h"

#include <algorithm>

namespace zoltra::widgets {

using platform::gfx::Color;
using properties::DrawableRef;
using properties::Property;
using properties::PropertySet;

SuperTextButton::SuperTextButton(WidgetContext& context) : SuperTextButton(context, context.placeholder()) {}

SuperTextButton::SuperTextButton(WidgetContext& context, DrawableRef drawable)
    : SuperTextButton(context, keys::TEXT_BUTTON_INITIAL_TEXT, drawable, drawable, drawable) {}

SuperTextButton::SuperTextButton(WidgetContext& context, std::string_view caption, DrawableRef inactive,
                                 DrawableRef active, DrawableRef over)
    : SuperButtonBase(context, caption, context.defaultSkin().get<platform::ui::TextButtonStyle>()) {
    makeGizmo();
    setSize(50, 50);
    // The references move into the members first, because the style callback below takes its
    // pointers from pictures; the parameters no longer hold the drawables after this.
    pictures.inactive = std::move(inactive);
    pictures.active = std::move(active);
    pictures.over = std::move(over);
    changeStyle([this](platform::ui::TextButtonStyle& style) {
        // get() passes no ownership on: a drawable must stay referenced in pictures for as long as
        // the style points to it.
        style.up = pictures.inactive.get();
        style.down = pictures.active.get();
        style.over = pictures.over.get();
    });
}

// Returns a reference to the style's own pointer, so a caller can replace the background as well
// as read it. A state other than INACTIVE and ACTIVE gives the over background.
platform::ui::Drawable*& SuperTextButton::picture(platform::ui::TextButtonStyle& style, ButtonPictures::State state) {
    return state == ButtonPictures::INACTIVE ? style.up : state == ButtonPictures::ACTIVE ? style.down : style.over;
}

const SuperType& SuperTextButton::type() { return SuperType::TEXTBUTTON; }

const PropertySet& SuperTextButton::propertySet() {
    // Built on the first call and then shared; the address stays the same, which
    // SuperWidget::propertyCopy asserts for two widgets of a kind.
    static const PropertySet set = createPropertySet();
    return set;
}

PropertySet SuperTextButton::createPropertySet() {
    using W = SuperTextButton;
    // The type each getter returns matters beyond reading: the builder fetches the current value
    // and picks the decoder for a stage file member by its type.
    PropertySet set;
    addGeometry<W>(set);
    set.add(keys::TEXT, Property::of<W, std::string>([](const W& w) { return w.getTextAsString(); },
                                                     [](W& w, const std::string& text) { w.setText(text); }));
    addPictureProperties(set);
    set.add(keys::FONT, Property::of<W, platform::gfx::BitmapFont*>(
                            [](const W& w) { return w.getFont(); },
                            [](W& w, platform::gfx::BitmapFont* font) { w.setFont(font); }));
    set.add(keys::FONT_COLOR, Property::of<W, Color>([](const W& w) { return w.getFontColor(); },
                                                     [](W& w, const Color& c) { w.setFontColor(c); }));
    set.add(keys::ACTIVE_FONT_COLOR, Property::of<W, Color>([](const W& w) { return w.getFontColorActive(); },
                                                            [](W& w, const Color& c) { w.setFontColorActive(c); }));
    set.add(keys::OVER_FONT_COLOR, Property::of<W, Color>([](const W& w) { return w.getFontColorOver(); },
                                                          [](W& w, const Color& c) { w.setFontColorOver(c); }));
    addVisible<W>(set);
    return set;
}

void SuperTextButton::setFont(platform::gfx::BitmapFont* font) {
    // The style keeps a bare pointer, so the font has to outlive its use here; onAssetsRefreshed
    // exchanges it when the registry's contents change.
    changeStyle([font](platform::ui::TextButtonStyle& style) { style.font = font; });
}

// Reading an unset colour gives white without storing it. A property copy goes through these
// getters, so the copy receives that white as a set colour.
Color SuperTextButton::getFontColor() const { return getStyle().fontColor.value_or(Color::WHITE); }
Color SuperTextButton::getFontColorActive() const { return getStyle().downFontColor.value_or(Color::WHITE); }
Color SuperTextButton::getFontColorOver() const { return getStyle().overFontColor.value_or(Color::WHITE); }

// A colour is stored by value: the button owns it, so copies of a button never share one.
void SuperTextButton::setFontColor(const Color& color) {
    changeStyle([&color](platform::ui::TextButtonStyle& style) { style.fontColor = color; });
}
void SuperTextButton::setFontColorActive(const Color& color) {
    changeStyle([&color](platform::ui::TextButtonStyle& style) { style.downFontColor = color; });
}
void SuperTextButton::setFontColorOver(const Color& color) {
    changeStyle([&color](platform::ui::TextButtonStyle& style) { style.overFontColor = color; });
}

void SuperTextButton::draw(platform::gfx::SpriteBatch& batch, float parentAlpha) {
    gizmo_->draw(batch, parentAlpha);
    TextButton::draw(batch, parentAlpha);
}

void SuperTextButton::onAutoSize() {
    float w = 50, h = 50;
    // Width and height grow independently: backgrounds with minimum sizes 80 x 20, 30 x 70 and 40
    // x 40 give 80 x 70, a size none of them has.
    for (const DrawableRef* d : {&pictures.inactive, &pictures.active, &pictures.over}) {
        // A state without a drawable has no size to ask for and leaves the result unchanged.
        if (!*d) continue;
        w = std::max(w, (*d)->getMinWidth());
        h = std::max(h, (*d)->getMinHeight());
    }
    setSize(w, h);
}

void SuperTextButton::onAssetsRefreshed(app::assets::IAssets& assets) {
    // With this lookup an asset that is not loaded comes back as null and leads to a fallback
    // instead of an exception.
    const SuperWidgetAssetRefresher::Lookup lookup = SuperWidgetAssetRefresher::Lookup::ifLoaded(assets);
    // refreshFont asserts that there is a current font, so a button without one has to skip it.
    if (getFont() != nullptr)
        context_.refresher().refreshFont(
            lookup, [this] { return getFont(); }, [this](platform::gfx::BitmapFont* font) { setFont(font); });
    refreshPictures(lookup);
}

} // namespace zoltra::widgets
