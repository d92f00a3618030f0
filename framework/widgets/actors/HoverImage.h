#pragma once
// Buttons made in code, with a picture or a caption that changes under the pointer.
//
// Holds: HoverImage (an up picture; a hover picture while pressed or under the pointer),
// HoverButton (a text button whose pressed background also shows under the pointer, never a
// checked one), HoverToggleImage (a toggle button with up, down, over and checked pictures).

#include "framework/widgets/properties/PropertyValue.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/TextButton.h"

#include <string>
#include <string_view>

namespace platform::gfx {
class TextureAtlas;
}

namespace zoltra::actors {

using widgets::properties::DrawableRef;

class HoverImage : public platform::ui::ImageButton {
public:
    // The hover picture serves for both pressed and over.
    HoverImage(std::string name, DrawableRef up, DrawableRef hover);
    // Region drawables of the atlas's regions (which outlives the button); a missing region
    // throws platform::Error naming the atlas file's region.
    HoverImage(std::string name, std::string_view upRegion, std::string_view hoverRegion,
               platform::gfx::TextureAtlas& atlas);

    // Clears the listeners and the pictures.
    void dispose();

private:
    DrawableRef up;
    DrawableRef hover;
};

class HoverButton : public platform::ui::TextButton {
public:
    HoverButton(std::string_view text, const platform::ui::TextButtonStyle& style);

private:
    static platform::ui::TextButtonStyle hovering(platform::ui::TextButtonStyle style);
};

class HoverToggleImage : public platform::ui::ImageButton {
public:
    HoverToggleImage(DrawableRef up, DrawableRef down, DrawableRef over, DrawableRef checked);
    HoverToggleImage(platform::gfx::TextureAtlas& atlas, std::string_view up, std::string_view down,
                     std::string_view over, std::string_view checked);

    platform::gfx::TextureAtlas* getAtlas() const { return atlas; }

private:
    static platform::ui::ImageButtonStyle styleOf(const DrawableRef& up, const DrawableRef& down,
                                                  const DrawableRef& over, const DrawableRef& checked);

    platform::gfx::TextureAtlas* atlas = nullptr;
    DrawableRef up, down, over, checked;
};

// A drawable of an atlas region by name; throws platform::Error when the atlas has none.
DrawableRef regionDrawable(platform::gfx::TextureAtlas& atlas, std::string_view region);

} // namespace zoltra::actors
