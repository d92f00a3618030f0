#pragma once
// A text in a bitmap font (stage widget kind LABEL). Its colour is the actor's: a font set
// through the widget carries no colour of its own.
//
// Properties: name, x, y, width, height, text, font, color, align, fontScale, visible.

#include "framework/widgets/SuperWidget.h"
#include "platform/ui/Label.h"

#include <string>

namespace zoltra::widgets {

class SuperLabel : public SuperWidgetBase<SuperLabel, platform::ui::Label> {
public:
    // The initial text in the default skin's default label style.
    explicit SuperLabel(WidgetContext& context);

    static const properties::PropertySet& propertySet();
    static const SuperType& type();

    std::string getTextAsString() const { return getText(); }
    platform::gfx::BitmapFont* getFont() const { return Label::getFont(); }
    // A style that holds only this font: the text takes the actor's colour.
    void setFont(platform::gfx::BitmapFont* font);

    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override;
    void onAutoSize() override;
    void onAssetsRefreshed(app::assets::IAssets& assets) override;

private:
    static properties::PropertySet createPropertySet();
};

} // namespace zoltra::widgets
